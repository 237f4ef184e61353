#include "engine/ValidadorArquivo.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/LinhaArquivo.h"
#include "platform/Excecoes.h"
#include "platform/Numeros.h"
#include "platform/Texto.h"
#include "platform/TextoSistema.h"

namespace {

bool Digito(char c) { return c >= '0' && c <= '9'; }

bool SoDigitos(std::string_view texto) {
    // An empty text does not count as digits, so a missing date part fails.
    return !texto.empty() && std::all_of(texto.begin(), texto.end(), Digito);
}

// Called only on texts of at most four digits, so it cannot overflow: "2024" gives 2024 and "01"
// gives 1.
int Numero(std::string_view digitos) {
    int n = 0;
    for (const char c : digitos) n = n * 10 + (c - '0');
    return n;
}

bool DiaValido(int ano, int mes, int dia) {
    static const int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (ano < 1 || mes < 1 || mes > 12 || dia < 1) return false;
    // February gains a day when IsLeapYear holds for the year: 2024-02-29 passes and 2023-02-29
    // fails. Year 0 and month 13 are refused before the table is indexed.
    return dia <= kDias[mes - 1] + (mes == 2 && IsLeapYear(ano) ? 1 : 0);
}

// yyyymmdd of a day of the calendar.
bool DataValida(std::string_view texto) {
    // "20240131" splits into year 2024, month 1, day 31 and passes. "20240230" fails because 30 is
    // more than 29.
    return texto.size() == 8 && SoDigitos(texto) &&
           DiaValido(Numero(texto.substr(0, 4)), Numero(texto.substr(4, 2)), Numero(texto.substr(6, 2)));
}

// dd/mm/yyyy of a day of the calendar.
bool DataBarrasValida(std::string_view texto) {
    // The slashes must sit at positions 2 and 5. "31/01/2024" gives day 31, month 1 and year 2024,
    // passed in year, month, day order.
    return texto.size() == 10 && texto[2] == '/' && texto[5] == '/' && SoDigitos(texto.substr(0, 2)) &&
           SoDigitos(texto.substr(3, 2)) && SoDigitos(texto.substr(6, 4)) &&
           DiaValido(Numero(texto.substr(6, 4)), Numero(texto.substr(3, 2)), Numero(texto.substr(0, 2)));
}

bool CnpjValido(std::string_view texto) {
    // The test is lenient: only digits, ".", "/", "-" and spaces are allowed, and at least one
    // digit must appear. Length and check digits are not tested, so "1" passes and "./-" fails.
    return texto.find_first_not_of("0123456789./- ") == std::string_view::npos &&
           texto.find_first_of("0123456789") != std::string_view::npos;
}

std::string Aspas(std::string_view valor) { return "\"" + MostrarValor(valor) + "\""; }

// A piece of the file's name, which is UTF-8 text (not Windows-1252 bytes), for a message.
std::string AspasNome(std::string_view nome) { return "\"" + MostrarNome(nome) + "\""; }

std::string Escape(unsigned char byte) {
    char escape[8];
    // Gives a backslash, "x" and two uppercase hex digits. The 8-byte buffer holds those four
    // characters and the terminator.
    std::snprintf(escape, sizeof escape, "\\x%02X", byte);
    return escape;
}

std::string Hex(unsigned char byte) {
    char texto[8];
    std::snprintf(texto, sizeof texto, "0x%02X", byte);
    return texto;
}

// "\"A\" ou \"I\"", "\"V\", \"DV\" ou ..."
std::string Alternativas(const std::vector<std::string>& valores) {
    // The separator depends on the position: " ou " goes before the last value and ", " before the
    // others. A single value comes back alone in quotes, and an empty list gives "".
    std::string texto;
    for (std::size_t i = 0; i < valores.size(); ++i) {
        if (i > 0) texto += i + 1 == valores.size() ? " ou " : ", ";
        texto += Aspas(valores[i]);
    }
    return texto;
}

std::string Plural(std::size_t n, const char* singular, const char* plural) {
    // 1 gives "1 campo", while 0 and 3 give "0 campos" and "3 campos".
    return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

// Names of header fields 0 and 1, which both header forms share. NomeDoCampo names fields 2 and 3
// from the layout's header form.
const char* const kCamposCabecalho[] = {"tipo de linha", "CNPJ da filial principal"};

std::string_view NomeSemPasta(std::string_view caminho) {
    // The name starts after the last slash or backslash: "pasta/QLT_NFS_20240131.txt" gives
    // "QLT_NFS_20240131.txt". A text without a separator is returned whole.
    const std::size_t barra = caminho.find_last_of("/\\");
    return barra == std::string_view::npos ? caminho : caminho.substr(barra + 1);
}

}  // namespace

// Turns a field's Windows-1252 bytes into UTF-8 for a message, showing at most 60 bytes and adding
// "..." when there are more. Control bytes, DEL and bytes that Windows-1252 leaves undefined
// become backslash-x escapes, and a backslash is doubled so those escapes cannot be confused with
// the value's own text.
std::string MostrarValor(std::string_view valor) {
    constexpr std::size_t kMaximo = 60;
    std::string texto;
    for (std::size_t i = 0; i < valor.size() && i < kMaximo; ++i) {
        const auto byte = static_cast<unsigned char>(valor[i]);
        if (byte < 0x20 || byte == 0x7F || ByteIndefinidoWin1252(byte)) {
            texto += Escape(byte);
        } else if (byte == '\\') {
            texto += "\\\\";
        } else {
            texto += Win1252ParaUtf8(valor.substr(i, 1));
        }
    }
    if (valor.size() > kMaximo) texto += "...";
    return texto;
}

// Does the same for a UTF-8 name, counting characters instead of bytes. The lead byte sets the
// sequence length: 4 from F0, 3 from E0, 2 from C0. An invalid sequence is escaped one byte at a
// time, and reading starts again at the next byte.
std::string MostrarNome(std::string_view nome) {
    constexpr std::size_t kMaximo = 60;
    std::string texto;
    std::size_t caracteres = 0, i = 0;
    for (; i < nome.size() && caracteres < kMaximo; ++caracteres) {
        const auto byte = static_cast<unsigned char>(nome[i]);
        const std::size_t tamanho = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        // A stray continuation byte (80 to BF) gets length 1 and is not below 0x80, so it counts
        // as no character and is escaped.
        const bool caractere = byte < 0x80 || (tamanho > 1 && Utf8Valido(nome.substr(i, tamanho)));
        if (byte < 0x20 || byte == 0x7F || !caractere) {
            texto += Escape(byte);
            ++i;
        } else if (byte == '\\') {
            texto += "\\\\";
            ++i;
        } else {
            texto += nome.substr(i, tamanho);
            i += tamanho;
        }
    }
    // "..." is added only when bytes remain after 60 characters, not merely because the name is
    // long in bytes.
    if (i < nome.size()) texto += "...";
    return texto;
}

TValidadorArquivo::TValidadorArquivo(std::string_view nomeArquivo, char separadorDecimal,
                                     std::size_t limiteFalhas)
    : separador_(separadorDecimal), limite_(limiteFalhas) {
    // The name is checked before any byte arrives, because it sets resultado_.Layout, which the
    // header, detail and period checks read.
    ConferirNome(NomeSemPasta(nomeArquivo));
}

void TValidadorArquivo::ConferirNome(std::string_view nome) {
    resultado_.Layout = LayoutPorNomeArquivo(nome);
    // Without a layout there is one fault listing every prefix. Detail lines then get only their
    // "V" check, and the dates and the period go unchecked.
    if (resultado_.Layout == nullptr) {
        std::string prefixos;
        for (const TLayoutArquivo& layout : LayoutsArquivo())
            prefixos += std::string(prefixos.empty() ? "" : ", ") + layout.Tipo->Prefixo;
        Falha(0, "nome do arquivo",
              AspasNome(nome) + " não começa com o prefixo de um dos tipos (" + prefixos +
                  "); as linhas de detalhe não foram conferidas");
        return;
    }
    // For "QLT_NFS_20240131.txt" the rest is "20240131.txt" and the day is "20240131". diaDoNome_
    // is kept only when valid, so the short header's date is compared with it only then.
    const std::string_view resto = nome.substr(std::string_view(resultado_.Layout->Tipo->Prefixo).size());
    const std::string_view dia = resto.substr(0, 8);
    if (DataValida(dia))
        diaDoNome_ = dia;
    else
        Falha(0, "nome do arquivo",
              "depois do prefixo vem " + AspasNome(dia) + ", que não é um dia aaaammdd válido");
    // The size test comes first because taking the text past position 8 of a shorter view would
    // throw out_of_range.
    if (resto.size() < 8 || resto.substr(8) != ".txt")
        Falha(0, "nome do arquivo", AspasNome(nome) + " não termina em aaaammdd.txt");
}

void TValidadorArquivo::Falha(std::size_t linha, std::string campo, std::string descricao) {
    if (resultado_.Falhas.size() < limite_)
        resultado_.Falhas.push_back({linha, std::move(campo), std::move(descricao)});
    else
        ++resultado_.FalhasOmitidas;
}

// Header fields 0 and 1 have fixed names. Field 2 is "data do arquivo" for a short header and
// "data inicial" otherwise, which includes having no layout. Field 3 is "data final" unless the
// header is short. Detail fields take the layout's names, and anything else gets "campo N",
// numbered from 1.
std::string TValidadorArquivo::NomeDoCampo(std::size_t numero, std::size_t indice) const {
    if (numero == 1) {
        if (indice < 2) return kCamposCabecalho[indice];
        const TLayoutArquivo* layout = resultado_.Layout;
        if (indice == 2)
            return layout && layout->Cabecalho == TFormaCabecalho::Curta ? "data do arquivo" : "data inicial";
        if (indice == 3 && !(layout && layout->Cabecalho == TFormaCabecalho::Curta)) return "data final";
    } else if (resultado_.Layout != nullptr && indice < resultado_.Layout->Campos.size()) {
        return resultado_.Layout->Campos[indice].Nome;
    }
    return "campo " + std::to_string(indice + 1);
}

// State carries over between chunks. A CR at the end of one chunk sets crPendente_ and is settled
// by the next chunk's first byte, or by Terminar, so a CR LF split across two chunks still ends
// one line.
void TValidadorArquivo::Acrescentar(std::string_view bytes) {
    for (const char c : bytes) {
        if (parado_) return;
        // Once the "E" line has been closed, any further byte stops the check: one fault, parado_
        // set, and every later byte ignored.
        if (linhaE_ != 0) {  // the "E" ended with a line end, and something follows
            Falha(linhaE_ + 1, "fim do arquivo", "há dados depois do \"E\" final");
            parado_ = true;
            return;
        }
        if (crPendente_) {
            crPendente_ = false;
            if (c == '\n') {
                FecharLinha(FimLinha::CrLf);
                continue;
            }
            // A lone CR closes its line. If that line was the "E", the current byte is data after
            // it.
            FecharLinha(FimLinha::Cr);
            if (linhaE_ != 0) {
                Falha(linhaE_ + 1, "fim do arquivo", "há dados depois do \"E\" final");
                parado_ = true;
                return;
            }
        }
        if (c == '\r') {
            crPendente_ = true;
            continue;
        }
        if (c == '\n') {
            FecharLinha(FimLinha::Lf);
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        // The fault names the field by the separators seen so far on this line, and coluna_ is the
        // byte's position counted from 1.
        if (ByteIndefinidoWin1252(byte))
            Falha(numero_, NomeDoCampo(numero_, campo_),
                  "byte " + Hex(byte) + " não definido em Windows-1252 (coluna " + std::to_string(coluna_) +
                      ")");
        if (c == kSeparadorCampos) ++campo_;
        ++coluna_;
        // Bytes past kMaximoLinha are still scanned for undefined bytes and separators, but they
        // are not stored. The line is then reported as too long and its fields are not checked.
        if (linha_.size() < kMaximoLinha)
            linha_ += c;
        else
            cortada_ = true;
    }
}

void TValidadorArquivo::FecharLinha(FimLinha fim) {
    // A bare LF or a lone CR each give one fault, but the line is still analysed. comFim is false
    // only for a last line with no end at all.
    if (fim == FimLinha::Lf) Falha(numero_, "fim de linha", "LF sem CR antes; as linhas terminam em CR LF");
    if (fim == FimLinha::Cr) Falha(numero_, "fim de linha", "CR sem LF depois; as linhas terminam em CR LF");
    if (cortada_)
        Falha(numero_, "linha",
              "linha com mais de " + std::to_string(kMaximoLinha) + " bytes; não foi conferida");
    else
        AnalisarLinha(numero_, linha_, fim != FimLinha::Nenhum);
    // Per-line state is reset so the next line starts at field 0, column 1.
    linha_.clear();
    cortada_ = false;
    campo_ = 0;
    coluna_ = 1;
    ++numero_;
}

void TValidadorArquivo::AnalisarLinha(std::size_t numero, std::string_view linha, bool comFim) {
    const TLayoutArquivo* layout = resultado_.Layout;
    if (numero == 1) {
        AnalisarCabecalho(linha);
        if (linha == kLinhaFinal) {
            linhaE_ = 1;
            eComFim_ = comFim;
        }
        return;
    }
    if (linha == kLinhaFinal) {
        if (linhaVazia_ != 0) {
            linhaVazia_ = 0;  // the empty line of a dated file without detail lines
        } else if (layout != nullptr && layout->PodeSemDetalhe && resultado_.LinhasDetalhe == 0) {
            Falha(numero, "linha vazia",
                  "falta a linha vazia que fica entre o cabeçalho e o \"E\" quando não há linhas de detalhe");
        }
        linhaE_ = numero;
        eComFim_ = comFim;
        return;
    }
    // A held empty line followed by anything other than the "E" is reported now as a plain empty
    // line.
    if (linhaVazia_ != 0) {
        Falha(linhaVazia_, "linha", "linha vazia");
        linhaVazia_ = 0;
    }
    if (!LinhaDeDetalhe(numero, linha)) {  // an empty line
        if (numero == 2 && layout != nullptr && layout->PodeSemDetalhe)
            linhaVazia_ = numero;
        else
            Falha(numero, "linha", "linha vazia");
        return;
    }
    // The line is counted before its fields are checked, so a faulty detail line still counts as a
    // detail in the end-of-file checks.
    ++resultado_.LinhasDetalhe;
    AnalisarDetalhe(numero, linha);
}

void TValidadorArquivo::AnalisarCabecalho(std::string_view linha) {
    const std::vector<std::string_view> campos = CamposDaLinha(linha);
    if (campos[0] != "H") {
        Falha(1, "tipo de linha",
              "a primeira linha deve ser o cabeçalho \"H;...\"; começa com " + Aspas(campos[0]));
        return;
    }
    const TLayoutArquivo* layout = resultado_.Layout;
    // The short form has 3 fields (H;CNPJ;date) and the dated form 4. With no layout, either form
    // is accepted.
    const bool curta =
        campos.size() == 3 && (layout == nullptr || layout->Cabecalho == TFormaCabecalho::Curta);
    const bool datada =
        campos.size() == 4 && (layout == nullptr || layout->Cabecalho == TFormaCabecalho::Datada);
    if (!curta && !datada) {
        const char* forma = layout == nullptr ? "H;CNPJ;aaaammdd ou H;CNPJ;aaaammdd;aaaammdd"
                            : layout->Cabecalho == TFormaCabecalho::Curta ? "H;CNPJ;aaaammdd"
                                                                          : "H;CNPJ;aaaammdd;aaaammdd";
        Falha(1, "cabeçalho",
              "o cabeçalho tem " + Plural(campos.size(), "campo", "campos") + "; a forma é " + forma);
        return;
    }
    // The CNPJ is kept even when invalid, for comparison with the detail lines. An empty one turns
    // that comparison off.
    cnpjCabecalho_ = campos[1];
    if (campos[1].empty())
        Falha(1, kCamposCabecalho[1], "vazio; o campo é obrigatório");
    else if (!CnpjValido(campos[1]))
        Falha(1, kCamposCabecalho[1], Aspas(campos[1]) + " não é um CNPJ (algarismos, \".\", \"/\", \"-\")");
    for (std::size_t i = 2; i < campos.size(); ++i)
        if (!DataValida(campos[i]))
            Falha(1, NomeDoCampo(1, i), Aspas(campos[i]) + " não é uma data aaaammdd válida");
    // The short header's date must equal the day in the file name, and is compared only when both
    // are valid.
    if (curta && DataValida(campos[2]) && !diaDoNome_.empty() && campos[2] != diaDoNome_)
        Falha(1, "data do arquivo", Aspas(campos[2]) + " difere do dia do nome do arquivo, " + diaDoNome_);
    if (datada && DataValida(campos[2]) && DataValida(campos[3])) {
        // The dated header's dates are kept only when both are valid, and ConferirPeriodo does
        // nothing without them.
        inicioCabecalho_ = campos[2];
        fimCabecalho_ = campos[3];
    }
}

void TValidadorArquivo::AnalisarDetalhe(std::size_t numero, std::string_view linha) {
    const std::vector<std::string_view> campos = CamposDaLinha(linha);
    if (campos[0] != "V") {
        Falha(numero, "tipo de linha",
              "uma linha de detalhe começa com \"V;\"; esta começa com " + Aspas(campos[0]));
        return;
    }
    const TLayoutArquivo* layout = resultado_.Layout;
    // Without a layout only the "V" is checked.
    if (layout == nullptr) return;
    const std::size_t total = layout->Campos.size();
    if (campos.size() != total) {
        const std::string tamanhos = "a linha tem " + Plural(campos.size(), "campo", "campos") +
                                     ", o layout tem " + std::to_string(total);
        // With too few fields, the fault names the first absent layout field: 5 fields against 7
        // names Campos[5]. With too many, it names the first extra position.
        if (campos.size() < total)
            Falha(numero, layout->Campos[campos.size()].Nome, "campo ausente: " + tamanhos);
        else
            Falha(numero, "campo " + std::to_string(total + 1),
                  "campo a mais: " + tamanhos + " (um \";\" dentro de algum valor?)");
        return;
    }
    for (std::size_t i = 0; i < total; ++i) ConferirCampo(numero, layout->Campos[i], campos[i]);

    if (layout->CampoDoPeriodo != 0) {
        // The period, repeated and CNPJ fields are numbered from 1, and 0 means none. yyyymmdd
        // texts sort like the days they name, so "20240105" is less than "20240131".
        const std::string_view data = campos[layout->CampoDoPeriodo - 1];
        if (DataValida(data)) {
            if (menorData_.empty() || data < menorData_) menorData_ = data;
            if (maiorData_.empty() || data > maiorData_) maiorData_ = data;
        }
    }
    if (layout->CampoRepetido != 0) {
        const std::string_view repetido = campos[layout->CampoRepetido - 1];
        const std::string_view original = campos[layout->CampoOriginal - 1];
        // The repeated field must equal its original byte for byte.
        if (repetido != original)
            Falha(numero, layout->Campos[layout->CampoRepetido - 1].Nome,
                  Aspas(repetido) + " difere do campo " + layout->Campos[layout->CampoOriginal - 1].Nome +
                      ", " + Aspas(original));
    }
    if (layout->CampoCnpjDoCabecalho != 0) {
        const std::string_view cnpj = campos[layout->CampoCnpjDoCabecalho - 1];
        if (!cnpjCabecalho_.empty() && cnpj != cnpjCabecalho_)  // a header without a CNPJ has its own fault
            Falha(numero, layout->Campos[layout->CampoCnpjDoCabecalho - 1].Nome,
                  Aspas(cnpj) + " difere do CNPJ do cabeçalho, " + Aspas(cnpjCabecalho_));
    }
}

void TValidadorArquivo::ConferirCampo(std::size_t numero, const TCampoLayout& campo, std::string_view valor) {
    // An empty value gets only the required-field check. Lengths are counted in bytes. A value
    // listed in Valores is accepted for every form, and for Constante it is the only kind of value
    // accepted.
    if (valor.empty()) {
        if (!campo.PodeVazio) Falha(numero, campo.Nome, "vazio; o campo é obrigatório");
        return;
    }
    if (campo.TamanhoMaximo != 0 && valor.size() > campo.TamanhoMaximo)
        Falha(numero, campo.Nome,
              "tem " + std::to_string(valor.size()) + " caracteres; o máximo é " +
                  std::to_string(campo.TamanhoMaximo));
    const bool alternativa =
        std::find(campo.Valores.begin(), campo.Valores.end(), valor) != campo.Valores.end();
    switch (campo.Forma) {
        case TFormaCampo::Constante:
            if (alternativa) return;
            // A single empty alternative means the field must stay blank.
            if (campo.Valores.size() == 1 && campo.Valores[0].empty())
                Falha(numero, campo.Nome, "deve ficar vazio; tem " + Aspas(valor));
            else
                Falha(numero, campo.Nome, Aspas(valor) + "; o valor deve ser " + Alternativas(campo.Valores));
            return;
        case TFormaCampo::Cnpj:
            if (!alternativa && !CnpjValido(valor))
                Falha(numero, campo.Nome,
                      Aspas(valor) + " não é um CNPJ/CPF (algarismos, \".\", \"/\", \"-\" e espaços)");
            return;
        case TFormaCampo::Data:
            if (!alternativa && !DataValida(valor))
                Falha(numero, campo.Nome, Aspas(valor) + " não é uma data aaaammdd válida");
            return;
        case TFormaCampo::DataBarras:
            if (!alternativa && !DataBarrasValida(valor))
                Falha(numero, campo.Nome, Aspas(valor) + " não é uma data dd/mm/aaaa válida");
            return;
        case TFormaCampo::Numero: {
            if (alternativa) return;
            double numeroLido = 0;
            const char outro = separador_ == ',' ? '.' : ',';
            // The value must read with the run's separator and come back identical from
            // FloatToStr. With ',' as separator, "1,50" reads as 1.5, is written "1,5" and is
            // reported along with that form. A value readable only with the other separator gets
            // the wrong-separator fault.
            if (TryStrToFloat(valor, numeroLido, separador_)) {
                const std::string escrito = FloatToStr(numeroLido, separador_);
                if (escrito != valor)
                    Falha(numero, campo.Nome,
                          Aspas(valor) + " não está na forma em que os números são gravados (seria " +
                              Aspas(escrito) + ")");
            } else if (TryStrToFloat(valor, numeroLido, outro)) {
                Falha(numero, campo.Nome,
                      Aspas(valor) + " usa o separador decimal \"" + outro +
                          "\"; o separador das configurações regionais é \"" + separador_ + "\"");
            } else {
                Falha(numero, campo.Nome, Aspas(valor) + " não é um número");
            }
            return;
        }
        case TFormaCampo::Inteiro: {
            int64_t inteiro = 0;
            // The value must read as an integer and match its own IntToStr, so "007" fails because
            // 7 is written "7".
            if (!alternativa && !(TryStrToInt(valor, inteiro) && IntToStr(inteiro) == valor))
                Falha(numero, campo.Nome, Aspas(valor) + " não é um número inteiro");
            return;
        }
        // Codes and texts get only the empty and length checks.
        case TFormaCampo::Codigo:
        case TFormaCampo::Texto:
            return;
    }
}

// For a dated header, the start date must equal the smallest period date of the detail lines and
// the end date the largest. A file without details must carry kInicioPeriodoVazio and
// kFimPeriodoVazio.
void TValidadorArquivo::ConferirPeriodo() {
    const TLayoutArquivo* layout = resultado_.Layout;
    if (layout == nullptr || layout->Cabecalho != TFormaCabecalho::Datada || inicioCabecalho_.empty()) return;
    const bool semLinhas = resultado_.LinhasDetalhe == 0;
    // The check is skipped when details are missing in a layout that needs them, or when no detail
    // had a valid date.
    if (semLinhas ? !layout->PodeSemDetalhe : menorData_.empty())
        return;  // those faults are reported already
    const std::string nome = layout->Campos[layout->CampoDoPeriodo - 1].Nome;
    const auto conferir = [&](const std::string& cabecalho, const char* campo, const std::string& esperado,
                              const char* qual) {
        if (cabecalho == esperado) return;
        Falha(1, campo,
              Aspas(cabecalho) +
                  (semLinhas ? "; um arquivo sem linhas de detalhe leva " + esperado
                             : std::string("; a ") + qual + " " + nome + " das linhas é " + esperado));
    };
    conferir(inicioCabecalho_, "data inicial", semLinhas ? kInicioPeriodoVazio : menorData_, "menor");
    conferir(fimCabecalho_, "data final", semLinhas ? kFimPeriodoVazio : maiorData_, "maior");
}

TResultadoValidacao TValidadorArquivo::Terminar() {
    if (!parado_) {
        // A CR left at the end closes the last line as a lone CR.
        if (crPendente_) {
            crPendente_ = false;
            FecharLinha(FimLinha::Cr);
        }
        // Emptiness is judged before the last line closes: no line finished and nothing stored. A
        // file holding only CR LF is not empty, because its line has closed.
        const bool vazio = numero_ == 1 && linha_.empty() && !cortada_;
        if (!linha_.empty() || cortada_) FecharLinha(FimLinha::Nenhum);
        const TLayoutArquivo* layout = resultado_.Layout;
        // Only the first fault in this chain is reported, because each later one makes sense only
        // once the earlier ones hold.
        if (vazio) {
            Falha(1, "arquivo", "o arquivo está vazio");
        } else if (linhaE_ == 0) {
            Falha(numero_, "fim do arquivo", "falta o \"E\" final");
        } else if (eComFim_) {
            Falha(linhaE_, "fim do arquivo", "o \"E\" final não leva fim de linha depois de si");
        } else if (layout != nullptr && !layout->PodeSemDetalhe && resultado_.LinhasDetalhe == 0 &&
                   linhaE_ > 1) {
            Falha(linhaE_, "linhas de detalhe",
                  "o arquivo não tem linhas de detalhe (sem dados não se grava arquivo)");
        }
        // The period is compared even when an end-of-file fault was reported.
        if (!vazio) ConferirPeriodo();
    }
    // The stable sort keeps the faults of one line in the order they were found.
    std::stable_sort(resultado_.Falhas.begin(), resultado_.Falhas.end(),
                     [](const TFalhaArquivo& a, const TFalhaArquivo& b) { return a.Linha < b.Linha; });
    // resultado_ is moved out, so Terminar ends this validator's use.
    return std::move(resultado_);
}

TResultadoValidacao ValidarArquivo(std::string_view nomeArquivo, std::string_view conteudo,
                                   char separadorDecimal) {
    // The whole content is checked as a single chunk.
    TValidadorArquivo validador(nomeArquivo, separadorDecimal);
    validador.Acrescentar(conteudo);
    return validador.Terminar();
}

TResultadoValidacao ValidarArquivoEmDisco(const std::string& caminho, char separadorDecimal) {
    const std::filesystem::path arquivo = CaminhoDeTexto(caminho);
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada) throw EInOutError("Não foi possível abrir o arquivo " + caminho + ".");
    // Only the file name, without its folder, selects the layout.
    TValidadorArquivo validador(TextoDeCaminho(arquivo.filename()), separadorDecimal);
    // The file is read in chunks of 1,048,576 bytes, so a large file never sits in memory whole.
    std::vector<char> pedaco(1 << 20);
    while (entrada) {
        entrada.read(pedaco.data(), static_cast<std::streamsize>(pedaco.size()));
        // The last, short read fails the stream but still passes its gcount bytes on before the
        // loop ends.
        validador.Acrescentar(std::string_view(pedaco.data(), static_cast<std::size_t>(entrada.gcount())));
    }
    // Reaching the end of the file sets only the fail state, so only a real read error raises
    // here.
    if (entrada.bad()) throw EInOutError("Não foi possível ler o arquivo " + caminho + ".");
    return validador.Terminar();
}
