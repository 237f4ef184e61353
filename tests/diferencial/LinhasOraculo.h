// The line building of the oracles: fields joined by ";" as they were read, a header over the range of dates
// the lines were added with (given its start), and the detail block as one item.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/MotorTeste.h"
#include "engine/UFuncoesQuelta.h"
#include "platform/Texto.h"

inline std::string MontarLinha(std::initializer_list<std::string_view> campos) {
    std::string linha;
    bool primeiro = true;
    for (std::string_view campo : campos) {
        if (!primeiro) linha += ';';
        linha += campo;
        primeiro = false;
    }
    return linha;
}

inline std::string CabecalhoOraculo(const TFuncoesQuelta& m) { return "H;" + m.Config.CnpjFilial + ";" + m.DataArquivo; }

class TBlocoOraculo {
public:
    TBlocoOraculo(TDateTime menor, TDateTime maior) : menor_(menor), maior_(maior) {}

    void Adicionar(std::string_view linha, TDateTime data) {
        bloco_ += linha;
        bloco_ += "\r\n";
        if (data > maior_) maior_ = data;
        if (data < menor_) menor_ = data;
    }

    TLinhas Linhas(const std::string& cnpjFilial) const {
        auto linhas = std::make_unique<std::vector<std::string>>();
        linhas->push_back("H;" + cnpjFilial + ";" + TFuncoesQuelta::FormatarData(DateToStr(menor_)) + ";" +
                          TFuncoesQuelta::FormatarData(DateToStr(maior_)));
        linhas->push_back(Trim(bloco_));
        return linhas;
    }

private:
    std::string bloco_;
    TDateTime menor_;
    TDateTime maior_;
};
