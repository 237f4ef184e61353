/*
 * Finds, loads and keeps the Firebird client library for the whole process, and supplies the
 * helpers that every statement uses. CarregarCliente tries its candidates in order: on Windows
 * several paths, each failure diagnosed from the DLL's PE header; elsewhere a single shared object
 * by name. ClienteCarregado caches the first client that exports fb_get_master_interface, and
 * Master, Util and Provedor reach the client through that cache, so whichever is called first
 * loads it. Chamar turns Firebird exceptions into EDatabaseError. MontarDpb, MontarTpb,
 * TraduzirParametros and MontarMensagemEntrada build the attach parameters, transaction
 * parameters, positional SQL and input message.
 */
#include "platform/FirebirdCliente.h"

#include <ibase.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/Excecoes.h"
#include "platform/Texto.h"

#ifdef _WIN32
#include <windows.h>

#include <optional>

#include "platform/InstalacaoFirebird.h"
#include "platform/PastaPrograma.h"
#include "platform/TextoSistema.h"
#else
#include <dlfcn.h>
#include <link.h>
#endif

namespace fb {
namespace {

using MasterFn = Firebird::IMaster* (*)();

// A null master marks a client not loaded yet; ClienteCarregado tests exactly that.
struct Cliente {
    Firebird::IMaster* master = nullptr;
    Firebird::IUtil* util = nullptr;
    Firebird::IProvider* provedor = nullptr;
    std::string arquivo;  // the library's file, as the system loaded it
    std::string versao;   // the client's own version text
};

using VersaoFn = void (*)(char*);

// versao is null when the library does not export isc_get_client_version, and the version text
// then stays empty. The buffer starts zeroed and its last byte is forced to the terminator before
// it is copied.
Cliente Iniciar(MasterFn fn, VersaoFn versao, std::string arquivo) {
    Cliente c;
    c.master = fn();
    c.util = c.master->getUtilInterface();
    c.provedor = c.master->getDispatcher();
    c.arquivo = std::move(arquivo);
    if (versao != nullptr) {
        char texto[256] = {};
        versao(texto);
        texto[sizeof texto - 1] = '\0';
        c.versao = texto;
    }
    return c;
}

#ifdef _WIN32

// The bytes of a DLL file from `posicao` on, at most `tamanho`; fewer (or none) where the file ends.
std::string LerTrecho(HANDLE arquivo, uint64_t posicao, DWORD tamanho) {
    // A position beyond what LARGE_INTEGER holds, or a failed seek or read, gives an empty string
    // instead of an error. Callers rely on LerValor's length check to reject short results.
    std::string bytes(tamanho, '\0');
    LARGE_INTEGER onde;
    onde.QuadPart = static_cast<LONGLONG>(posicao);
    DWORD lidos = 0;
    if (posicao > static_cast<uint64_t>(INT64_MAX) || !SetFilePointerEx(arquivo, onde, nullptr, FILE_BEGIN) ||
        !ReadFile(arquivo, bytes.data(), tamanho, &lidos, nullptr))
        lidos = 0;
    bytes.resize(lidos);
    return bytes;
}

template <class T>
bool LerValor(const std::string& bytes, uint64_t posicao, T& valor) {
    // posicao is compared with the size before subtracting, so the subtraction cannot wrap. With
    // 4096 bytes read, posicao 4094 and a 4-byte value give 2 < 4, so the result is false.
    if (posicao > bytes.size() || bytes.size() - posicao < sizeof valor) return false;
    std::memcpy(&valor, bytes.data() + posicao, sizeof valor);
    return true;
}

// What a DLL file's PE header says: the machine it was built for and the DLLs it imports. Every offset the
// file gives is checked against what was read, so a damaged or hostile file yields an empty result.
struct CabecalhoPe {
    WORD maquina = 0;  // 0 when the file cannot be read as a PE image
    std::vector<std::string> importadas;
};

// Only the first 4096 bytes are read for the headers, so headers or a section table beyond them
// yield no machine or no imports. Import names are read straight from the file at their mapped
// positions.
CabecalhoPe LerCabecalhoPe(const std::wstring& caminho) {
    CabecalhoPe r;
    HANDLE h = CreateFileW(caminho.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return r;
    const std::string inicio = LerTrecho(h, 0, 4096);
    DWORD pe = 0;
    WORD secoes = 0, tamanhoOpcional = 0, magico = 0;
    // The file must have an MZ start of at least 64 bytes and the header offset at 0x3C. The PE
    // signature at that offset must leave room for the 24 bytes of signature and file header, all
    // within what was read.
    if (inicio.size() < 0x40 || inicio[0] != 'M' || inicio[1] != 'Z' || !LerValor(inicio, 0x3C, pe) ||
        pe > inicio.size() || inicio.size() - pe < 24 || std::memcmp(inicio.data() + pe, "PE\0\0", 4) != 0) {
        CloseHandle(h);
        return r;
    }
    // These are file-header fields after the 4-byte signature: machine at +4, section count at +6
    // and optional-header size at +20. The optional header starts at +24.
    LerValor(inicio, uint64_t{pe} + 4, r.maquina);
    LerValor(inicio, uint64_t{pe} + 6, secoes);
    LerValor(inicio, uint64_t{pe} + 20, tamanhoOpcional);
    const uint64_t opcional = uint64_t{pe} + 24;
    // The import directory: entry 1 of the data directories, after 96 (PE32) or 112 (PE32+) bytes.
    DWORD rvaImportacoes = 0;
    if (LerValor(inicio, opcional, magico)) {
        // Magic 0x20B marks PE32+. Each data directory entry is 8 bytes, so the import directory's
        // RVA is at +8.
        const uint64_t diretorios = opcional + (magico == 0x20B ? 112 : 96);
        LerValor(inicio, diretorios + 8, rvaImportacoes);
    }
    // Maps a virtual address to its place in the file through the section table.
    const uint64_t tabela = opcional + tamanhoOpcional;
    // Each 40-byte section header gives the virtual address at +12, the raw size at +16 and the
    // raw file position at +20. For example, a section at virtual 0x2000 with raw position 0x800
    // maps RVA 0x2010 to file offset 0x810. At most 96 sections are examined.
    const auto posicaoNoArquivo = [&](DWORD rva) -> std::optional<uint64_t> {
        for (WORD i = 0; i < secoes && i < 96; ++i) {
            DWORD virtual_ = 0, tamanho = 0, bruto = 0;
            const uint64_t secao = tabela + uint64_t{i} * 40;
            if (!LerValor(inicio, secao + 12, virtual_) || !LerValor(inicio, secao + 16, tamanho) ||
                !LerValor(inicio, secao + 20, bruto))
                return std::nullopt;
            if (rva >= virtual_ && rva - virtual_ < tamanho) return uint64_t{bruto} + (rva - virtual_);
        }
        return std::nullopt;
    };
    // Import descriptors are 20 bytes each, with the name's RVA at +12. The loop stops at a zero
    // name RVA, at an address that maps to no section, or after 256 entries.
    for (DWORD descritor = 0; rvaImportacoes != 0 && descritor < 256; ++descritor) {
        const auto onde = posicaoNoArquivo(rvaImportacoes + descritor * 20);
        if (!onde) break;
        const std::string entrada = LerTrecho(h, *onde, 20);
        DWORD rvaNome = 0;
        if (!LerValor(entrada, 12, rvaNome) || rvaNome == 0) break;
        const auto nome = posicaoNoArquivo(rvaNome);
        if (!nome) break;
        // A name is read as at most 260 bytes and cut at the first NUL; an empty name is not
        // recorded.
        std::string texto = LerTrecho(h, *nome, 260);
        texto.resize(std::strlen(texto.c_str()));
        if (!texto.empty()) r.importadas.push_back(texto);
    }
    CloseHandle(h);
    return r;
}

// The full path the system's search gives `candidato`, or `candidato` itself when it names a path already.
std::wstring ArquivoDoCandidato(const std::wstring& candidato) {
    // SearchPathW returns 0 on failure and the needed size when the buffer is too small. Only a
    // length smaller than the buffer is kept, so both cases give an empty result.
    std::wstring arquivo(MAX_PATH * 4, L'\0');
    const DWORD tamanho =
        SearchPathW(nullptr, candidato.c_str(), nullptr, static_cast<DWORD>(arquivo.size()), arquivo.data(), nullptr);
    arquivo.resize(tamanho < arquivo.size() ? tamanho : 0);
    return arquivo;
}

// The first DLL that `arquivo` imports and the loader cannot find: looked for in the file's own folder, then
// on the system's search path. Empty when every one is there (the failure is then deeper down).
std::string DependenciaAusente(const std::wstring& arquivo, const CabecalhoPe& cabecalho) {
    // The folder keeps its trailing separator; for a name without a separator, npos + 1 wraps to 0
    // and the folder is empty.
    const std::wstring pasta = arquivo.substr(0, arquivo.find_last_of(L"\\/") + 1);
    for (const std::string& importada : cabecalho.importadas) {
        const std::wstring nome = Largo(importada);
        // API-set names are resolved by the loader, not found as files, so they are never reported
        // as missing.
        if (SameText(importada.substr(0, 7), "api-ms-") || SameText(importada.substr(0, 7), "ext-ms-")) continue;
        if (GetFileAttributesW((pasta + nome).c_str()) != INVALID_FILE_ATTRIBUTES) continue;
        if (!ArquivoDoCandidato(nome).empty()) continue;
        return importada;
    }
    return {};
}

// Why `candidato` (a path, or a name for the system's search) did not load, in the user's words.
std::string MotivoFalha(const std::wstring& candidato, DWORD erro) {
    // A bare name is resolved through SearchPathW to tell a file that is not there apart from one
    // that exists but failed to load.
    const bool caminho = candidato.find_first_of(L"\\/") != std::wstring::npos;
    const std::wstring arquivo = caminho ? candidato : ArquivoDoCandidato(candidato);
    const bool existe = !arquivo.empty() && GetFileAttributesW(arquivo.c_str()) != INVALID_FILE_ATTRIBUTES;
    if (!existe) return "não encontrado (" + MensagemDoSistema(erro) + ")";
    const CabecalhoPe cabecalho = LerCabecalhoPe(arquivo);
    // The program's own machine follows from the pointer size. A bad-format error with a header
    // for the other machine is reported as a 32/64-bit mismatch.
    constexpr WORD kDestePrograma = sizeof(void*) == 8 ? IMAGE_FILE_MACHINE_AMD64 : IMAGE_FILE_MACHINE_I386;
    if (cabecalho.maquina == 0)
        return "encontrado, mas não é uma biblioteca do Windows válida (" + MensagemDoSistema(erro) + ")";
    if (erro == ERROR_BAD_EXE_FORMAT) {
        if (cabecalho.maquina == IMAGE_FILE_MACHINE_I386 && kDestePrograma != cabecalho.maquina)
            return "é uma biblioteca de 32 bits; este programa é de 64 bits e precisa do cliente Firebird de 64 "
                   "bits (fbclient.dll)";
        if (cabecalho.maquina == IMAGE_FILE_MACHINE_AMD64 && kDestePrograma != cabecalho.maquina)
            return "é uma biblioteca de 64 bits; este programa é de 32 bits e precisa do cliente Firebird de 32 "
                   "bits";
    }
    // A module-not-found error on a file that exists points to one of its imports, named when
    // DependenciaAusente finds it.
    if (erro == ERROR_MOD_NOT_FOUND) {
        const std::string ausente = DependenciaAusente(arquivo, cabecalho);
        return "encontrado, mas uma biblioteca de que ele depende não pôde ser carregada" +
               (ausente.empty() ? std::string() : " (" + ausente + " não foi encontrada)") + ": " +
               MensagemDoSistema(erro);
    }
    return "encontrado, mas não pôde ser carregado: " + MensagemDoSistema(erro);
}

// Each folder adds two candidates, its own fbclient.dll and bin\fbclient.dll. A backslash is added
// when the folder does not end in a separator, and an empty folder adds nothing.
void AcrescentarPasta(std::vector<std::wstring>& candidatos, std::wstring pasta) {
    if (pasta.empty()) return;
    if (pasta.back() != L'\\' && pasta.back() != L'/') pasta += L'\\';
    for (const wchar_t* nome : {L"fbclient.dll", L"bin\\fbclient.dll"}) candidatos.push_back(pasta + nome);
}

// Where the client is looked for, in order: QUELTA_BIBLIOTECA_FIREBIRD alone when set; else the folder of the
// FIREBIRD variable, the installation the registry names, the program's folder (where the package puts a
// 64-bit client of its own, so that a 64-bit program beside an ERP's 32-bit client still connects) and the
// system's search path (which also finds an older client installed as gds32.dll).
std::vector<std::wstring> CandidatosCliente() {
    // A set, non-empty override variable replaces the whole list, so no other place is tried.
    if (const auto outro = VariavelAmbiente("QUELTA_BIBLIOTECA_FIREBIRD"); outro && !outro->empty())
        return {Largo(*outro)};
    std::vector<std::wstring> candidatos;
    if (const auto raiz = VariavelAmbiente("FIREBIRD"); raiz) AcrescentarPasta(candidatos, Largo(*raiz));
    if (const auto instalada = PastaFirebirdInstalada()) AcrescentarPasta(candidatos, instalada->native());
    // If the program's folder cannot be found, only its two candidates are dropped; the search
    // path entries still follow.
    try {
        const std::wstring programa = PastaDoExecutavel().native() + L"\\";
        candidatos.push_back(programa + L"fbclient.dll");
        candidatos.push_back(programa + L"gds32.dll");
    } catch (const EInOutError&) {
    }
    candidatos.push_back(L"fbclient.dll");
    candidatos.push_back(L"gds32.dll");
    return candidatos;
}

// Same truncation rule as ArquivoDoCandidato; the path is turned into UTF-8 for the messages.
std::string ArquivoDoModulo(HMODULE modulo) {
    std::wstring nome(MAX_PATH * 4, L'\0');
    const DWORD tamanho = GetModuleFileNameW(modulo, nome.data(), static_cast<DWORD>(nome.size()));
    nome.resize(tamanho < nome.size() ? tamanho : 0);
    return Utf8(nome);
}

// The first candidate that loads and exports fb_get_master_interface wins, and its module stays
// loaded. A library without that export is freed and the search goes on. Each failure adds a
// CR-separated line with the candidate and its reason, and the final error lists all of them.
Cliente CarregarCliente() {
    std::string tentativas;
    for (const std::wstring& candidato : CandidatosCliente()) {
        const bool caminho = candidato.find_first_of(L"\\/") != std::wstring::npos;
        // A full path loads the DLLs it needs from its own folder first.
        HMODULE modulo = LoadLibraryExW(candidato.c_str(), nullptr, caminho ? LOAD_WITH_ALTERED_SEARCH_PATH : 0);
        std::string motivo;
        if (modulo == nullptr) {
            motivo = MotivoFalha(candidato, GetLastError());
        } else if (auto fn = reinterpret_cast<MasterFn>(
                       reinterpret_cast<void*>(GetProcAddress(modulo, "fb_get_master_interface")))) {
            const auto versao =
                reinterpret_cast<VersaoFn>(reinterpret_cast<void*>(GetProcAddress(modulo, "isc_get_client_version")));
            return Iniciar(fn, versao, ArquivoDoModulo(modulo));
        } else {
            motivo = "não é o cliente do Firebird 3 ou mais novo (falta fb_get_master_interface)";
            FreeLibrary(modulo);
        }
        tentativas += "\r" + Utf8(candidato) + ": " + motivo;
    }
    throw EDatabaseError("Biblioteca cliente do Firebird não encontrada. Tentativas:" + tentativas);
}

#else

// Only one library is tried: the override variable's name, or libfbclient.so.2. RTLD_NOW makes
// unresolved symbols fail at dlopen rather than at the first call.
Cliente CarregarCliente() {
    // QUELTA_BIBLIOTECA_FIREBIRD names another client library (a particular installation, or tests).
    const char* outro = std::getenv("QUELTA_BIBLIOTECA_FIREBIRD");
    const char* nome = outro != nullptr && *outro != '\0' ? outro : "libfbclient.so.2";
    void* modulo = dlopen(nome, RTLD_NOW | RTLD_GLOBAL);
    if (!modulo) {
        const char* motivo = dlerror();
        throw EDatabaseError(std::string("Biblioteca cliente do Firebird não encontrada (") + nome +
                             "): " + (motivo ? motivo : "?"));
    }
    auto fn = reinterpret_cast<MasterFn>(dlsym(modulo, "fb_get_master_interface"));
    if (!fn) throw EDatabaseError(std::string("Biblioteca cliente do Firebird inválida (") + nome + ").");
    std::string arquivo = nome;
    link_map* mapa = nullptr;
    // The link map gives the path the dynamic loader resolved; when it has none, the requested
    // name is kept.
    if (dlinfo(modulo, RTLD_DI_LINKMAP, &mapa) == 0 && mapa != nullptr && mapa->l_name != nullptr &&
        *mapa->l_name != '\0')
        arquivo = mapa->l_name;
    return Iniciar(fn, reinterpret_cast<VersaoFn>(dlsym(modulo, "isc_get_client_version")), arquivo);
}

#endif

// Loaded once per process; a failed load is tried again at the next connection.
Cliente& ClienteCarregado() {
    // The mutex serialises concurrent first connections, so the library is loaded once. Because
    // the test is on master, a failed CarregarCliente leaves it null and the next call tries
    // again.
    static std::mutex trava;
    static Cliente cliente;
    std::lock_guard<std::mutex> guarda(trava);
    if (!cliente.master) cliente = CarregarCliente();
    return cliente;
}

// Trailing line breaks are stripped, so the client's text fits into the system's CR-separated
// messages.
std::string TextoDoStatus(Firebird::IStatus* status) {
    char buffer[2048];
    Util()->formatStatus(buffer, sizeof buffer, status);
    std::string texto = buffer;
    while (!texto.empty() && (texto.back() == '\n' || texto.back() == '\r')) texto.pop_back();
    return texto;
}

}  // namespace

// Each accessor loads the client on first use, so any of them may raise EDatabaseError listing the
// attempts.
Firebird::IMaster* Master() { return ClienteCarregado().master; }
Firebird::IUtil* Util() { return ClienteCarregado().util; }
Firebird::IProvider* Provedor() { return ClienteCarregado().provedor; }

// Gives the loaded file, followed by the client's version in parentheses when the library reported
// one.
std::string DescricaoCliente() {
    const Cliente& cliente = ClienteCarregado();
    return cliente.arquivo + (cliente.versao.empty() ? std::string() : " (" + cliente.versao + ")");
}

// The status object comes from the master and is disposed on every exit path. A FbException's text
// is formatted before the dispose and raised as EDatabaseError. Any other exception raised inside
// acao passes through unchanged.
void Chamar(const std::function<void(Firebird::ThrowStatusWrapper&)>& acao) {
    Firebird::ThrowStatusWrapper status(Master()->getStatus());
    try {
        acao(status);
    } catch (const Firebird::FbException& erro) {
        const std::string texto = TextoDoStatus(erro.getStatus());
        status.dispose();
        throw EDatabaseError(texto);
    } catch (...) {
        status.dispose();
        throw;
    }
    status.dispose();
}

// The builder is disposed on both the normal and the error path, and the buffer is copied out
// first because it belongs to the builder. The options under paginaCriacao > 0 are for creating a
// database; Open passes 0, so attaching never adds them.
std::vector<unsigned char> MontarDpb(const std::string& usuario, const std::string& senha,
                                     const std::string& charset, int paginaCriacao, int esperaConexao) {
    std::vector<unsigned char> dpb;
    Chamar([&](Firebird::ThrowStatusWrapper& status) {
        Firebird::IXpbBuilder* b = Util()->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0);
        try {
            if (!usuario.empty()) b->insertString(&status, isc_dpb_user_name, usuario.c_str());
            if (!senha.empty()) b->insertString(&status, isc_dpb_password, senha.c_str());
            if (!charset.empty()) b->insertString(&status, isc_dpb_lc_ctype, charset.c_str());
            if (esperaConexao > 0) b->insertInt(&status, isc_dpb_connect_timeout, esperaConexao);
#ifdef _WIN32
            // The database location is UTF-8 text like every path inside the programs; without this tag the
            // client would take it in the ANSI code page.
            b->insertTag(&status, isc_dpb_utf8_filename);
#endif
            if (paginaCriacao > 0) {
                b->insertInt(&status, isc_dpb_page_size, paginaCriacao);
                b->insertInt(&status, isc_dpb_sql_dialect, 1);
                b->insertString(&status, isc_dpb_set_db_charset, "WIN1252");
                b->insertInt(&status, isc_dpb_force_write, 0);  // fixture and demo data: speed over durability
            }
            const unsigned char* dados = b->getBuffer(&status);
            dpb.assign(dados, dados + b->getBufferLength(&status));
        } catch (...) {
            b->dispose();
            throw;
        }
        b->dispose();
    });
    return dpb;
}

// The block always starts with version3 and ends with wait or nowait. For example, a snapshot
// without lock waiting gives version3, read, concurrency, nowait.
std::vector<unsigned char> MontarTpb(TipoTransacao tipo, bool esperarBloqueios) {
    std::vector<unsigned char> tpb{isc_tpb_version3};
    switch (tipo) {
        case TipoTransacao::LeituraConfirmada:
            tpb.insert(tpb.end(), {isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version});
            break;
        case TipoTransacao::LeituraSnapshot:
            tpb.insert(tpb.end(), {isc_tpb_read, isc_tpb_concurrency});
            break;
        case TipoTransacao::Escrita:
            tpb.insert(tpb.end(), {isc_tpb_write, isc_tpb_concurrency});
            break;
    }
    tpb.push_back(esperarBloqueios ? isc_tpb_wait : isc_tpb_nowait);
    return tpb;
}

SqlPosicional TraduzirParametros(std::string_view sql,
                                 const std::function<std::string(const std::string&)>& substituto) {
    SqlPosicional r;
    r.texto.reserve(sql.size());
    const auto ehNome = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
    };
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {  // quoted constant or identifier: copied up to its closing quote
            std::size_t fim = i + 1;
            while (fim < sql.size()) {
                if (sql[fim] == c) {
                    if (fim + 1 < sql.size() && sql[fim + 1] == c) {
                        fim += 2;  // doubled quote inside
                        continue;
                    }
                    break;
                }
                ++fim;
            }
            // An unclosed quote copies everything to the end of the text; fim + 1 is capped at the
            // size.
            fim = std::min(fim + 1, sql.size());
            r.texto.append(sql.substr(i, fim - i));
            i = fim;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            // The comment is copied up to, not including, the newline, which the next pass copies
            // as an ordinary character. With no newline, npos is capped to the end.
            const std::size_t fim = std::min(sql.find('\n', i), sql.size());
            r.texto.append(sql.substr(i, fim - i));
            i = fim;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            // An unclosed block comment runs to the end of the text.
            const std::size_t achado = sql.find("*/", i + 2);
            const std::size_t fim = achado == std::string_view::npos ? sql.size() : achado + 2;
            r.texto.append(sql.substr(i, fim - i));
            i = fim;
        } else if (c == ':' && i + 1 < sql.size() && ehNome(sql[i + 1])) {
            std::size_t fim = i + 1;
            while (fim < sql.size() && ehNome(sql[fim])) ++fim;
            r.nomes.push_back(UpperCase(sql.substr(i + 1, fim - i - 1)));
            if (substituto)
                r.texto += substituto(r.nomes.back());
            else
                r.texto.push_back('?');
            i = fim;
        } else {
            r.texto.push_back(c);
            ++i;
        }
    }
    return r;
}

// The i-th value fills the i-th described parameter, but the types come from the values, and each
// one is made nullable by setting bit 1. Text becomes WIN1252 VARYING, integers INT64, reals
// DOUBLE and date-times TIMESTAMP, leaving the conversion to the column's type to the server. The
// built metadata is then used to lay out a zero-filled buffer holding the values and their null
// indicators.
void MontarMensagemEntrada(Firebird::ThrowStatusWrapper& status, Firebird::IMessageMetadata* descrita,
                           const std::vector<const ValorParametro*>& valores, Ref<Firebird::IMessageMetadata>& metadados,
                           std::vector<unsigned char>& buffer) {
    using Tipo = ValorParametro::Tipo;
    const Ref<Firebird::IMetadataBuilder> b(descrita->getBuilder(&status));
    {
        for (unsigned i = 0; i < valores.size(); ++i) {
            const ValorParametro& v = *valores[i];
            switch (v.tipo) {
                case Tipo::Nulo:
                    // A Null keeps the type the statement described, made nullable.
                    b->setType(&status, i, descrita->getType(&status, i) | 1);
                    break;
                case Tipo::Texto: {
                    // A text longer than the column it is compared with would reach the database as a bare
                    // "string right truncation": say which value and how long the column is.
                    const unsigned tipo = descrita->getType(&status, i) & ~1u;
                    const unsigned cabe = descrita->getLength(&status, i);
                    if ((tipo == SQL_TEXT || tipo == SQL_VARYING) && v.texto.size() > cabe)
                        throw EConvertError("O valor '" + v.texto + "' tem " + std::to_string(v.texto.size()) +
                                            " caracteres, mais que os " + std::to_string(cabe) +
                                            " que a coluna do banco de dados aceita.");
                }
                    b->setType(&status, i, SQL_VARYING | 1);
                    b->setCharSet(&status, i, CharsetWin1252);
                    // An empty text is declared with length 1 rather than 0; its length prefix in
                    // the buffer stays 0.
                    b->setLength(&status, i, static_cast<unsigned>(std::max<std::size_t>(v.texto.size(), 1)));
                    break;
                case Tipo::Inteiro:
                    b->setType(&status, i, SQL_INT64 | 1);
                    b->setLength(&status, i, sizeof(int64_t));
                    b->setScale(&status, i, 0);
                    break;
                case Tipo::Real:
                    b->setType(&status, i, SQL_DOUBLE | 1);
                    b->setLength(&status, i, sizeof(double));
                    b->setScale(&status, i, 0);
                    break;
                case Tipo::DataHora:
                    b->setType(&status, i, SQL_TIMESTAMP | 1);
                    b->setLength(&status, i, sizeof(ISC_TIMESTAMP));
                    break;
            }
        }
        // The metadata is built only after every type is set, because the offsets used below come
        // from it.
        metadados.Redefinir(b->getMetadata(&status));
    }

    buffer.assign(metadados->getMessageLength(&status), 0);
    for (unsigned i = 0; i < valores.size(); ++i) {
        const ValorParametro& v = *valores[i];
        unsigned char* dado = buffer.data() + metadados->getOffset(&status, i);
        auto* nulo = reinterpret_cast<short*>(buffer.data() + metadados->getNullOffset(&status, i));
        *nulo = v.tipo == Tipo::Nulo ? -1 : 0;
        switch (v.tipo) {
            case Tipo::Nulo:
                break;
            case Tipo::Texto: {
                // Same length as declared above, written as the 2-byte prefix that VARYING
                // expects.
                const auto tamanho = static_cast<unsigned short>(v.texto.size());
                std::memcpy(dado, &tamanho, sizeof tamanho);
                std::memcpy(dado + sizeof tamanho, v.texto.data(), v.texto.size());
                break;
            }
            case Tipo::Inteiro:
                std::memcpy(dado, &v.inteiro, sizeof v.inteiro);
                break;
            case Tipo::Real:
                std::memcpy(dado, &v.real, sizeof v.real);
                break;
            case Tipo::DataHora: {
                int32_t dias = 0;
                uint32_t fracoes = 0;
                // A date-time outside 01/01/0001..31/12/9999 raises EConvertError here, before
                // anything is sent.
                ParaDataBanco(v.data, dias, fracoes);
                ISC_TIMESTAMP ts{dias, fracoes};
                std::memcpy(dado, &ts, sizeof ts);
                break;
            }
        }
    }
}

}  // namespace fb
