#include "cli/DataDigitada.h"

#include "common/funcoes.h"
#include "platform/Excecoes.h"
#include "platform/Texto.h"

namespace {

// The field's mask: digits at every position but the two separators.
constexpr std::string_view kMascaraVazia = "  /  /    ";

bool Digito(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::string> TextoNoCampoData(const std::string& digitado) {
    std::string campo(kMascaraVazia);
    std::size_t posicao = 0;
    for (const char c : digitado) {
        if (posicao < campo.size() && campo[posicao] == '/' && c == '/') {
            ++posicao;  // the separator typed where the field has it
            continue;
        }
        if (posicao < campo.size() && campo[posicao] == '/') ++posicao;  // the field steps over its separator
        if (posicao >= campo.size()) return std::nullopt;
        if (Digito(c) || c == ' ' || c == '_') {
            campo[posicao++] = Digito(c) ? c : ' ';
        } else if (c == '/') {
            // Early: the positions up to the next separator stay blank.
            const std::size_t separador = campo.find('/', posicao);
            if (separador == std::string::npos) return std::nullopt;
            posicao = separador + 1;
        } else {
            return std::nullopt;
        }
    }
    return campo;
}

TDateTime LerDataDigitada(const std::string& digitado, const std::string& rotulo) {
    const std::optional<std::string> campo = TextoNoCampoData(digitado);
    if (campo && *campo == kMascaraVazia)
        throw Exception(rotulo + " não pode ficar em branco (use dd/mm/aaaa).");
    if (campo) {
        TDateTime data;
        try {
            if (TryStrToDate(TFuncoes::CompletarData(*campo, 2000), data)) return data;
        } catch (const Exception&) {
            // A malformed year or part: reported below like any other date that does not pass.
        }
    }
    throw Exception(rotulo + " inválida: '" + digitado + "' (use dd/mm/aaaa).");
}
