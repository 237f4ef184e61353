// Fuzzes the export file validator. The input is the file's bytes, then after its last 0 byte (if any)
// control bytes: the first picks the file's name (0 to 5: the kind of that place in the layout table, with a
// valid day; 6 and above: a name of no kind; default 1, the store file), the second the decimal separator
// (odd: ".", even: ","; default ","), the third where the file is cut in two pieces (in 256ths of its size).
//
// Any bytes give a result, never an error. The file gives the same result whole, in two pieces and one byte
// at a time. Every fault names a line from 0 to the number of lines + 1, a field and what is wrong. A file
// that passes begins with "H;" and ends with "E", holds no byte undefined in Windows-1252 and no CR or LF
// outside a CR LF pair, and each of its detail lines has the layout's number of fields.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ApoioFuzz.h"
#include "engine/ValidadorArquivo.h"

namespace {

using fuzz::Confirmar;

std::string Resumo(const TResultadoValidacao& resultado) {
    std::string texto =
        std::to_string(resultado.LinhasDetalhe) + "/" + std::to_string(resultado.FalhasOmitidas);
    for (const TFalhaArquivo& falha : resultado.Falhas)
        texto += "\n" + std::to_string(falha.Linha) + ": " + falha.Campo + ": " + falha.Descricao;
    return texto;
}

// The checks of a passing file, made here without the validator.
void ConferirAprovado(std::string_view arquivo, const TLayoutArquivo* layout) {
    Confirmar(arquivo.starts_with("H;") && arquivo.ends_with("E"),
              "a passing file begins with H; and ends with E", arquivo);
    for (size_t i = 0; i < arquivo.size(); ++i) {
        const auto byte = static_cast<unsigned char>(arquivo[i]);
        Confirmar(!ByteIndefinidoWin1252(byte), "a passing file holds only Windows-1252", arquivo);
        if (byte == '\r')
            Confirmar(i + 1 < arquivo.size() && arquivo[i + 1] == '\n', "CR before LF", arquivo);
        if (byte == '\n') Confirmar(i > 0 && arquivo[i - 1] == '\r', "LF after CR", arquivo);
    }
    if (layout == nullptr) return;
    size_t inicio = arquivo.find("\r\n");
    while (inicio != std::string_view::npos) {
        const size_t fim = arquivo.find("\r\n", inicio + 2);
        const std::string_view linha =
            arquivo.substr(inicio + 2, (fim == std::string_view::npos ? arquivo.size() : fim) - inicio - 2);
        if (linha.starts_with("V;")) {
            size_t campos = 1;
            for (const char c : linha) campos += c == ';';
            Confirmar(campos == layout->Campos.size(), "a passing detail line has the layout's fields",
                      linha);
        }
        inicio = fim;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const fuzz::Partes partes = fuzz::Separar(dados, tamanho);
    const std::string_view arquivo = partes.texto;
    const uint8_t tipo = fuzz::Byte(partes.controle, 0, 1);
    const std::string nome = tipo < LayoutsArquivo().size()
                                 ? std::string(LayoutsArquivo()[tipo].Tipo->Prefixo) + "20240305.txt"
                                 : std::string("ARQUIVO.txt");
    const char separador = fuzz::Byte(partes.controle, 1, ',') % 2 == 1 ? '.' : ',';
    const size_t corte = arquivo.size() * fuzz::Byte(partes.controle, 2, 128) / 256;

    const TResultadoValidacao inteiro = ValidarArquivo(nome, arquivo, separador);
    const std::string resumo = Resumo(inteiro);

    TValidadorArquivo emDois(nome, separador);
    emDois.Acrescentar(arquivo.substr(0, corte));
    emDois.Acrescentar(arquivo.substr(corte));
    Confirmar(Resumo(emDois.Terminar()) == resumo, "two pieces give the result of the whole", arquivo);

    TValidadorArquivo byteAByte(nome, separador);
    for (size_t i = 0; i < arquivo.size(); ++i) byteAByte.Acrescentar(arquivo.substr(i, 1));
    Confirmar(Resumo(byteAByte.Terminar()) == resumo, "one byte at a time gives the result of the whole",
              arquivo);

    size_t linhas = 1;
    for (const char c : arquivo) linhas += c == '\n' || c == '\r';
    for (const TFalhaArquivo& falha : inteiro.Falhas) {
        Confirmar(falha.Linha <= linhas + 1, "a fault names a line of the file", resumo);
        Confirmar(!falha.Campo.empty() && !falha.Descricao.empty(), "a fault says where and what", resumo);
    }
    Confirmar((inteiro.Layout == nullptr) == (tipo >= LayoutsArquivo().size()), "the name gives the kind",
              nome);
    if (inteiro.Valido()) ConferirAprovado(arquivo, inteiro.Layout);
    return 0;
}
