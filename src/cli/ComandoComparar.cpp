/*
 * Compares two export files for --comparar. It first checks that their file names give the same
 * kind. TComparadorArquivos then reads both files, and the code prints any header difference, the
 * lines found on one side only, a missing final "E" and a summary. The comparison's result becomes
 * the exit code.
 */
#include "cli/ComandoComparar.h"

#include "cli/ExecucaoCli.h"
#include "engine/ComparadorArquivos.h"
#include "engine/LayoutArquivos.h"
#include "platform/Excecoes.h"
#include "platform/Texto.h"
#include "platform/TextoSistema.h"

namespace {

const TLayoutArquivo* Layout(const std::string& caminho) {
    // Only the file name is looked at, not the folder or the content; a null result means the name
    // gives no known kind.
    return LayoutPorNomeArquivo(TextoDeCaminho(CaminhoDeTexto(caminho).filename()));
}

std::string Tipo(const TLayoutArquivo& layout) {
    return std::string(layout.Tipo->Nome) + " (" + layout.Tipo->Prefixo + ")";
}

std::string Linhas(std::size_t n) { return std::to_string(n) + (n == 1 ? " linha" : " linhas"); }

}  // namespace

int ExecutarComparacao(const std::string& a, const std::string& b, std::ostream& saida, std::ostream& erros) {
    const TLayoutArquivo* tipoA = Layout(a);
    const TLayoutArquivo* tipoB = Layout(b);
    // The comparison is refused only when both names give a kind and the two differ; if either
    // name is unknown, it goes ahead.
    if (tipoA != nullptr && tipoB != nullptr && tipoA != tipoB) {
        erros << "Os arquivos são de tipos diferentes: " << a << " é de " << Tipo(*tipoA) << ", " << b
              << " é de " << Tipo(*tipoB) << ". Só se comparam arquivos do mesmo tipo.\n";
        return kSaidaUso;
    }
    try {
        const TComparadorArquivos comparacao(a, b);
        if (!comparacao.CabecalhosIguais())
            saida << "Os cabeçalhos diferem:\n  " << a << ": " << Win1252ParaUtf8(comparacao.A().Cabecalho)
                  << "\n  " << b << ": " << Win1252ParaUtf8(comparacao.B().Cabecalho) << "\n";
        const std::string* nomes[] = {&a, &b};
        const TComparadorArquivos::TLado* lados[] = {&comparacao.A(), &comparacao.B()};
        // -1 matches neither side, so the first difference always prints a heading; after that, a
        // new heading appears each time the side changes from the previous call.
        int titulo = -1;
        comparacao.Diferencas([&](int lado, std::size_t linha, std::string_view texto) {
            if (titulo != lado) {
                saida << "Somente em " << *nomes[lado] << " (" << Linhas(lados[lado]->Somente) << "):\n";
                titulo = lado;
            }
            saida << "  " << *nomes[lado] << ":" << linha << ": " << Win1252ParaUtf8(texto) << "\n";
        });
        // The note about the final "E" is printed only when this side lacks it and the other side
        // has it.
        for (int lado = 0; lado < 2; ++lado)
            if (!lados[lado]->TerminaComE && lados[1 - lado]->TerminaComE)
                saida << *nomes[lado] << " não termina com o \"E\" final, como " << *nomes[1 - lado] << ".\n";

        saida << "Resumo: " << a << " com " << Linhas(comparacao.A().LinhasDetalhe) << " de detalhe, " << b
              << " com " << Linhas(comparacao.B().LinhasDetalhe) << "; " << Linhas(comparacao.A().Somente)
              << " somente em " << a << ", " << Linhas(comparacao.B().Somente) << " somente em " << b
              << ".\n";
        // The summary above is printed either way; Iguais alone decides between kSaidaSucesso and
        // kSaidaFalha.
        if (comparacao.Iguais()) {
            saida << "Os arquivos têm as mesmas linhas.\n";
            return kSaidaSucesso;
        }
        return kSaidaFalha;
    } catch (const Exception& erro) {
        erros << erro.Message() << "\n";
        return kSaidaFalha;
    }
}
