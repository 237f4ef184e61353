/*
 * Splits and classifies the lines of an export file, and writes them. TEscritaLinhas::Detalhe
 * walks the caller's values alongside the layout's fields from field 2 on. It checks the value
 * count and each constant field's value, cuts each value to its field's maximum size, and appends
 * it through Acrescentar. Acrescentar replaces the bytes that would break the line and counts the
 * values it changed in ajustados_. TextoValoresAjustados and TextoLinhasDoArquivo turn that count
 * into the operator's text.
 */
#include "engine/LinhaArquivo.h"

#include <algorithm>
#include <stdexcept>

#include "engine/LayoutArquivos.h"

// The loop runs one step past the end so the text after the last ";" is still pushed. "a;;b" gives
// "a", "", "b", and "a;" gives "a", "". The views point into `linha`, which must outlive them.
std::vector<std::string_view> CamposDaLinha(std::string_view linha) {
    std::vector<std::string_view> campos;
    std::size_t inicio = 0;
    for (std::size_t i = 0; i <= linha.size(); ++i) {
        if (i == linha.size() || linha[i] == kSeparadorCampos) {
            campos.push_back(linha.substr(inicio, i - inicio));
            inicio = i + 1;
        }
    }
    return campos;
}

bool LinhaDeDetalhe(std::size_t numero, std::string_view linha) {
    return numero > 1 && !linha.empty() && linha != kLinhaFinal;
}

std::string TextoValoresAjustados(int quantidade) {
    // Zero gives "" so callers can append the text only when it says something. 1 gives "1 valor
    // com ... ajustado", and 2 gives the plural.
    if (quantidade == 0) return "";
    return std::to_string(quantidade) +
           (quantidade == 1 ? " valor com \";\" ou quebra de linha ajustado"
                            : " valores com \";\" ou quebra de linha ajustados");
}

// (120, 0) gives "120 linhas"; (1, 2) gives "1 linha; 2 valores com \";\" ou quebra de linha
// ajustados".
std::string TextoLinhasDoArquivo(int linhasDetalhe, int valoresAjustados) {
    const std::string linhas = std::to_string(linhasDetalhe) + (linhasDetalhe == 1 ? " linha" : " linhas");
    return valoresAjustados == 0 ? linhas : linhas + "; " + TextoValoresAjustados(valoresAjustados);
}

void TEscritaLinhas::Acrescentar(std::string& linha, std::string_view valor) {
    const std::size_t inicio = linha.size();
    linha += valor;
    bool mudou = false;
    // Only the bytes just appended are scanned. Each replacement is one byte for one byte, so the
    // value's length, and any cut made before, stay the same.
    for (std::size_t i = inicio; i < linha.size(); ++i) {
        char& c = linha[i];
        if (c == kSeparadorCampos) {
            c = ',';
            mudou = true;
        } else if (c == '\r' || c == '\n' || c == '\t') {
            c = ' ';
            mudou = true;
        }
    }
    // Counts values, not bytes: "a;b\r\n" has three replacements but adds 1.
    if (mudou) ++ajustados_;
}

std::string TEscritaLinhas::Cabecalho(std::string_view cnpj, std::string_view dia) {
    std::string linha = "H;";
    // The CNPJ passes through Acrescentar and so can add to the count. The day is appended exactly
    // as given.
    Acrescentar(linha, cnpj);
    return linha + kSeparadorCampos + std::string(dia);
}

std::string TEscritaLinhas::Cabecalho(std::string_view cnpj, std::string_view inicio, std::string_view fim) {
    // The dated header is the short one with `inicio` as its day, plus ";" and `fim`.
    return Cabecalho(cnpj, inicio) + kSeparadorCampos + std::string(fim);
}

std::string TEscritaLinhas::Detalhe(std::initializer_list<std::string_view> valores) {
    const std::vector<TCampoLayout>& campos = layout_->Campos;
    // The count includes "V", which the builder does not pass. A sell-out line needs 20 values for
    // its 21 fields.
    if (valores.size() + 1 != campos.size())
        throw std::logic_error(std::string("Linha de ") + layout_->Tipo->Nome + " com " +
                               std::to_string(valores.size() + 1) + " campos; o layout tem " +
                               std::to_string(campos.size()) + ".");
    // Relies on field 1 of every layout being TipoV, whose only value is "V".
    std::string linha = campos[0].Valores[0];
    const TCampoLayout* campo = &campos[1];
    for (std::string_view valor : valores) {
        // The whole value is compared before any cut; a value is checked against the allowed list,
        // such as "V" or "DV".
        if (campo->Forma == TFormaCampo::Constante &&
            std::find(campo->Valores.begin(), campo->Valores.end(), valor) == campo->Valores.end())
            throw std::logic_error(std::string("Linha de ") + layout_->Tipo->Nome + ": \"" + std::string(valor) +
                                   "\" no campo " + campo->Nome + ", que é constante.");
        linha += kSeparadorCampos;
        // The value is cut first and cleaned after. A ";" that falls beyond the maximum size is
        // dropped, not replaced, and does not count as a change.
        Acrescentar(linha, campo->TamanhoMaximo != 0 ? valor.substr(0, campo->TamanhoMaximo) : valor);
        ++campo;
    }
    return linha;
}
