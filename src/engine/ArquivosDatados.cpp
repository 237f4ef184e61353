#include "engine/ArquivosDatados.h"

#include "platform/Texto.h"

TDateTime InicioPeriodo(bool manual, TDateTime dataIni) { return manual ? dataIni : dataIni - 30; }

std::string DataCampo(const fb::TField& campo) {
    return TFuncoesQuelta::FormatarData(DateToStr(campo.AsDateTime()));
}


std::string MontarLinha(std::initializer_list<std::string_view> campos) {
    std::string linha;
    bool primeiro = true;
    for (std::string_view campo : campos) {
        if (!primeiro) linha += ';';
        linha += campo;
        primeiro = false;
    }
    return linha;
}

void TBlocoDatado::Adicionar(std::string_view linha, TDateTime data) {
    bloco_ += linha;
    bloco_ += "\r\n";
    if (data > maior_) maior_ = data;
    if (data < menor_) menor_ = data;
}

std::string TBlocoDatado::Cabecalho(const std::string& cnpjFilial) const {
    return "H;" + cnpjFilial + ";" + TFuncoesQuelta::FormatarData(DateToStr(menor_)) + ";" +
           TFuncoesQuelta::FormatarData(DateToStr(maior_));
}

TLinhas TBlocoDatado::Linhas(const std::string& cnpjFilial) const {
    auto linhas = std::make_unique<std::vector<std::string>>();
    linhas->push_back(Cabecalho(cnpjFilial));
    linhas->push_back(Trim(bloco_));
    return linhas;
}

void TBlocoDatado::Enviar(const std::string& cnpjFilial, ISaidaLinhas& saida) {
    saida.Linha(Cabecalho(cnpjFilial));
    TrimNoLugar(bloco_);
    saida.Linha(std::move(bloco_));
    bloco_.clear();
}
