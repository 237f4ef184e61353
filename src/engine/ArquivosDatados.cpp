/*
 * Shared pieces of the dated files: the period start, a date column as file text, and a block that
 * gathers detail lines with their date range so that its header can be written after them.
 */
#include "engine/ArquivosDatados.h"

#include "engine/LayoutArquivos.h"
#include "platform/Texto.h"

TDateTime InicioPeriodo(bool manual, TDateTime dataIni) { return manual ? dataIni : dataIni - 30; }

std::string DataCampo(const fb::TField& campo) {
    return TFuncoesQuelta::FormatarData(DateToStr(campo.AsDateTime()));
}

void TBlocoDatado::Adicionar(std::initializer_list<std::string_view> valores, TDateTime data) {
    bloco_ += saida_.Escrita().Detalhe(valores);
    bloco_ += kFimDeLinha;
    // Both optionals are empty on the first line, so its date becomes both the earliest and the
    // latest.
    if (!maior_ || data > *maior_) maior_ = data;
    if (!menor_ || data < *menor_) menor_ = data;
}

void TBlocoDatado::Enviar(const std::string& cnpjFilial) {
    const auto dia = [](TDateTime data) { return TFuncoesQuelta::FormatarData(DateToStr(data)); };
    saida_.Linha(menor_ ? saida_.Escrita().Cabecalho(cnpjFilial, dia(*menor_), dia(*maior_))
                        : saida_.Escrita().Cabecalho(cnpjFilial, kInicioPeriodoVazio, kFimPeriodoVazio));
    TrimNoLugar(bloco_);
    saida_.Linha(std::move(bloco_));
    bloco_.clear();
}
