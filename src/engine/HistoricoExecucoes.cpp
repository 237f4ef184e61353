/*
 * Keeps the run history in an SQLite file. The constructor sets up the journal and brings the
 * schema up to date. Iniciar records a run as in progress and returns its id, and Concluir stores
 * the run's end and replaces its file rows under that id. The readers load runs together with
 * their files through one joined statement, newest first. RemoverAntigas drops runs started more
 * than two years before a given moment. Results and file states are stored as text names that map
 * back to the enums.
 */
#include "engine/HistoricoExecucoes.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <system_error>
#include <thread>

#include "platform/Excecoes.h"
#include "platform/Sqlite.h"
#include "platform/TextoSistema.h"

namespace {

// The schema's version, kept in PRAGMA user_version: 0 is a database not set up yet.
constexpr int kVersaoEsquema = 1;
// How long a writer waits for another one (a run of another program finishing its record).
constexpr int kEsperaMs = 10'000;

// Times are kept as local "yyyy-mm-dd hh:nn:ss.zzz" (dates "yyyy-mm-dd"): readable with any SQLite tool and
// ordered as text.
std::string TextoHora(TDateTime hora) { return FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", hora); }
// Stores only the date part, for the period columns; LerHora reads it back with a time of 00:00.
std::string TextoDia(TDateTime dia) { return FormatDateTime("yyyy-mm-dd", dia); }

TDateTime LerHora(const std::string& texto) {
    int ano = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0, milissegundo = 0;
    const int lidos =
        std::sscanf(texto.c_str(), "%d-%d-%d %d:%d:%d.%d", &ano, &mes, &dia, &hora, &minuto, &segundo, &milissegundo);
    // At least year, month and day are needed, and anything less reads as the default TDateTime;
    // missing time parts stay 0.
    if (lidos < 3) return TDateTime();
    return EncodeDateTime(ano, mes, dia, hora, minuto, segundo, milissegundo);
}

// These texts are stored in the resultado column and used in the WHERE of AutomaticasAnteriores,
// and Ler maps them back through PorNome.
const std::map<TExecucaoHistorico::TResultado, std::string>& NomesResultado() {
    using R = TExecucaoHistorico::TResultado;
    static const std::map<R, std::string> nomes{
        {R::EmAndamento, "em andamento"}, {R::Sucesso, "sucesso"}, {R::Falha, "falha"}, {R::Cancelada, "cancelada"}};
    return nomes;
}

const std::map<TArquivoHistorico::TSituacao, std::string>& NomesSituacao() {
    using S = TArquivoHistorico::TSituacao;
    static const std::map<S, std::string> nomes{{S::Gerado, "gerado"}, {S::SemDados, "sem dados"}, {S::Erro, "erro"}};
    return nomes;
}

// A linear search of the name table; a text not in it gives `padrao`, which Ler sets to
// EmAndamento for a result and Erro for a file state.
template <class E>
E PorNome(const std::map<E, std::string>& nomes, const std::string& nome, E padrao) {
    for (const auto& [valor, texto] : nomes)
        if (texto == nome) return valor;
    return padrao;
}

// ordem numbers the files of one run from 1 in the order Concluir receives them, and together with
// execucao it forms the key.
const char* const kEsquema =
    "CREATE TABLE IF NOT EXISTS execucoes ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " inicio TEXT NOT NULL,"
    " fim TEXT,"  // null while no end is recorded
    " programa TEXT NOT NULL,"
    " manual INTEGER NOT NULL,"
    " periodo_inicio TEXT NOT NULL,"
    " periodo_fim TEXT NOT NULL,"
    " data_arquivos TEXT NOT NULL,"
    " resultado TEXT NOT NULL,"
    " erro TEXT NOT NULL DEFAULT '');"
    "CREATE INDEX IF NOT EXISTS execucoes_inicio ON execucoes (inicio);"
    "CREATE TABLE IF NOT EXISTS arquivos ("
    " execucao INTEGER NOT NULL REFERENCES execucoes (id),"
    " ordem INTEGER NOT NULL,"
    " tipo TEXT NOT NULL,"
    " arquivo TEXT NOT NULL,"
    " situacao TEXT NOT NULL,"
    " linhas INTEGER NOT NULL DEFAULT 0,"
    " bytes INTEGER NOT NULL DEFAULT 0,"
    " sha256 TEXT NOT NULL DEFAULT '',"
    " erro TEXT NOT NULL DEFAULT '',"
    " PRIMARY KEY (execucao, ordem));";

// Columns added to the first schema without changing its version: a program that does not know them reads and
// writes the history as before (it names its columns, and a new column has a default).
const char* const kColunasAcrescentadas[][3] = {
    {"arquivos", "ajustados", "INTEGER NOT NULL DEFAULT 0"},
    {"execucoes", "causa", "TEXT NOT NULL DEFAULT ''"},
    {"arquivos", "anterior_removido", "INTEGER NOT NULL DEFAULT 0"},
    {"arquivos", "aviso", "TEXT NOT NULL DEFAULT ''"},
};

}  // namespace

struct THistoricoExecucoes::Banco {
    // Every statement of the history goes through this connection, which is opened with the writer
    // wait.
    explicit Banco(const std::filesystem::path& arquivo) : sqlite(arquivo, kEsperaMs) {}
    TBancoSqlite sqlite;
};

THistoricoExecucoes::THistoricoExecucoes(const std::filesystem::path& pasta)
    : banco_(std::make_unique<Banco>(pasta / kNomeArquivo)) {
    TBancoSqlite& banco = banco_->sqlite;
    // WAL: readers and the writer do not block each other, and a killed writer leaves the last committed state.
    // NORMAL is durable across a killed process (a power cut may lose the last records, never the file).
    // Switching a new file to WAL needs it alone, and SQLite does not wait there for a second program creating
    // the history at the same moment (it could deadlock): the switch is tried again within the usual wait.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEsperaMs);
    for (;;) {
        try {
            banco.Executar("PRAGMA journal_mode=WAL");
            break;
        } catch (const EInOutError&) {
            // Only a busy database is retried, every 20 ms until the wait is over; any other
            // error, or a busy database past the limit, goes to the caller.
            if (!banco.Ocupado() || std::chrono::steady_clock::now() > limite) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    banco.Executar("PRAGMA synchronous=NORMAL");
    // The version check, the schema creation and the added columns run in one transaction,
    // confirmed only after all of them.
    TTransacaoSqlite transacao(banco);
    TComandoSqlite versao(banco, "PRAGMA user_version");
    // A database that returns no row is treated as version 0.
    const std::int64_t atual = versao.Passo() ? versao.Inteiro(0) : 0;
    // A newer schema stops the opening before anything is written.
    if (atual > kVersaoEsquema)
        throw EInOutError("O histórico de execuções '" + banco.Arquivo() +
                          "' foi criado por uma versão mais nova do programa (esquema " + std::to_string(atual) +
                          ").");
    if (atual < kVersaoEsquema) {
        banco.Executar(kEsquema);
        banco.Executar("PRAGMA user_version=" + std::to_string(kVersaoEsquema));
    }
    // The columns are checked at every opening, so a history created before a column was listed
    // gets it, with its default, the next time it is opened.
    for (const auto& [tabela, coluna, tipo] : kColunasAcrescentadas) {
        TComandoSqlite existe(banco, "SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
        existe.Ligar(1, std::string_view(tabela)).Ligar(2, std::string_view(coluna));
        if (!existe.Passo())
            banco.Executar(std::string("ALTER TABLE ") + tabela + " ADD COLUMN " + coluna + " " + tipo);
    }
    transacao.Confirmar();
}

THistoricoExecucoes::~THistoricoExecucoes() = default;

// The run row starts as in progress with no end; the returned id is the one Concluir and the
// `antesDe` of AutomaticasAnteriores refer to.
std::int64_t THistoricoExecucoes::Iniciar(const TExecucaoHistorico& execucao) {
    TBancoSqlite& banco = banco_->sqlite;
    TComandoSqlite inserir(banco,
                           "INSERT INTO execucoes (inicio, programa, manual, periodo_inicio, periodo_fim,"
                           " data_arquivos, resultado) VALUES (?, ?, ?, ?, ?, ?, ?)");
    // fim is not bound, so it stays Null until Concluir sets it.
    inserir.Ligar(1, TextoHora(execucao.Inicio))
        .Ligar(2, execucao.Programa)
        .Ligar(3, std::int64_t{execucao.Manual ? 1 : 0})
        .Ligar(4, TextoDia(execucao.PeriodoInicio))
        .Ligar(5, TextoDia(execucao.PeriodoFim))
        .Ligar(6, execucao.DataArquivos)
        .Ligar(7, NomesResultado().at(TExecucaoHistorico::TResultado::EmAndamento));
    inserir.Executar();
    return banco.UltimoId();
}

// Can be called more than once for a run: its file rows are deleted and written again, so the list
// of the last call is what remains.
void THistoricoExecucoes::Concluir(const TExecucaoHistorico& execucao) {
    TBancoSqlite& banco = banco_->sqlite;
    TTransacaoSqlite transacao(banco);
    TComandoSqlite atualizar(banco,
                             "UPDATE execucoes SET fim = ?, resultado = ?, erro = ?, data_arquivos = ?, causa = ?"
                             " WHERE id = ?");
    atualizar.Ligar(2, NomesResultado().at(execucao.Resultado))
        .Ligar(3, execucao.Erro)
        .Ligar(4, execucao.DataArquivos)
        .Ligar(5, execucao.Causa)
        .Ligar(6, execucao.Id);
    // A zero date stands for no recorded end and is stored as Null, which Ler leaves as the
    // default Fim.
    if (execucao.Fim.valor == 0)
        atualizar.LigarNulo(1);
    else
        atualizar.Ligar(1, TextoHora(execucao.Fim));
    atualizar.Executar();
    TComandoSqlite apagar(banco, "DELETE FROM arquivos WHERE execucao = ?");
    apagar.Ligar(1, execucao.Id).Executar();
    TComandoSqlite inserir(banco,
                           "INSERT INTO arquivos (execucao, ordem, tipo, arquivo, situacao, linhas, bytes, sha256,"
                           " erro, ajustados, anterior_removido, aviso) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    std::int64_t ordem = 0;
    for (const TArquivoHistorico& arquivo : execucao.Arquivos) {
        // The statement is reset before each file so that it can be bound and run again.
        inserir.Reiniciar();
        inserir.Ligar(1, execucao.Id)
            .Ligar(2, ++ordem)
            .Ligar(3, arquivo.Tipo)
            .Ligar(4, arquivo.Arquivo)
            .Ligar(5, NomesSituacao().at(arquivo.Situacao))
            .Ligar(6, std::int64_t{arquivo.Linhas})
            .Ligar(7, arquivo.Bytes)
            .Ligar(8, arquivo.Sha256)
            .Ligar(9, arquivo.Erro)
            .Ligar(10, std::int64_t{arquivo.Ajustados})
            .Ligar(11, std::int64_t{arquivo.AnteriorRemovido ? 1 : 0})
            .Ligar(12, arquivo.Aviso);
        inserir.Executar();
    }
    transacao.Confirmar();
}

// Any other program name is returned unchanged.
std::string DescricaoDoPrograma(const std::string& programa) {
    if (programa == "GeradorArquivosQuelta_Desktop") return "janela";
    if (programa == "GeradorArquivosQuelta_Servico") return "serviço";
    if (programa == "GeradorArquivosQuelta_Cli") return "linha de comando";
    return programa;
}

std::vector<TExecucaoHistorico> THistoricoExecucoes::LerUltimas(const std::filesystem::path& pasta,
                                                                 int quantidade) {
    std::error_code erro;
    // A failing check (no rights over the folder) is left to the opening, whose error names the file.
    if (!std::filesystem::exists(pasta / kNomeArquivo, erro) && !erro) return {};
    return THistoricoExecucoes(pasta).Ultimas(quantidade);
}

std::vector<TExecucaoHistorico> THistoricoExecucoes::Ultimas(int quantidade) {
    // Returns at most `quantidade` runs, newest first by id, each with all its files.
    return Ler("SELECT * FROM execucoes ORDER BY id DESC LIMIT ?", {quantidade});
}

// Returns only successful automatic runs with an id below `antesDe`, newest first, which is the
// shape of history that `anteriores` of AvisoDoArquivo describes.
std::vector<TExecucaoHistorico> THistoricoExecucoes::AutomaticasAnteriores(std::int64_t antesDe, int quantidade) {
    return Ler("SELECT * FROM execucoes WHERE id < ? AND manual = 0 AND resultado = '" +
                   NomesResultado().at(TExecucaoHistorico::TResultado::Sucesso) + "' ORDER BY id DESC LIMIT ?",
               {antesDe, quantidade});
}

// `selecao` picks the runs and holds every ? of the statement, bound in order from `valores`;
// since the join is outside it, its LIMIT counts runs rather than run-file rows.
std::vector<TExecucaoHistorico> THistoricoExecucoes::Ler(const std::string& selecao,
                                                         const std::vector<std::int64_t>& valores) {
    // One statement: one consistent view of the runs and their files, whatever is being written meanwhile.
    TComandoSqlite consulta(banco_->sqlite,
                            "SELECT e.id, e.inicio, e.fim, e.programa, e.manual, e.periodo_inicio, e.periodo_fim,"
                            " e.data_arquivos, e.resultado, e.erro, e.causa,"
                            " a.ordem, a.tipo, a.arquivo, a.situacao, a.linhas, a.bytes, a.sha256, a.erro,"
                            " a.ajustados, a.anterior_removido, a.aviso"
                            " FROM (" + selecao + ") e"
                            " LEFT JOIN arquivos a ON a.execucao = e.id ORDER BY e.id DESC, a.ordem");
    for (std::size_t i = 0; i < valores.size(); ++i) consulta.Ligar(static_cast<int>(i + 1), valores[i]);
    std::vector<TExecucaoHistorico> execucoes;
    while (consulta.Passo()) {
        const std::int64_t id = consulta.Inteiro(0);
        // The ORDER BY keeps the rows of one run adjacent, so a new id starts a new record.
        if (execucoes.empty() || execucoes.back().Id != id) {
            TExecucaoHistorico execucao;
            execucao.Id = id;
            execucao.Inicio = LerHora(consulta.Texto(1));
            if (!consulta.Nulo(2)) execucao.Fim = LerHora(consulta.Texto(2));
            execucao.Programa = consulta.Texto(3);
            execucao.Manual = consulta.Inteiro(4) != 0;
            execucao.PeriodoInicio = LerHora(consulta.Texto(5));
            execucao.PeriodoFim = LerHora(consulta.Texto(6));
            execucao.DataArquivos = consulta.Texto(7);
            execucao.Resultado =
                PorNome(NomesResultado(), consulta.Texto(8), TExecucaoHistorico::TResultado::EmAndamento);
            execucao.Erro = consulta.Texto(9);
            execucao.Causa = consulta.Texto(10);
            execucoes.push_back(std::move(execucao));
        }
        if (consulta.Nulo(11)) continue;  // a run without files
        TArquivoHistorico arquivo;
        arquivo.Tipo = consulta.Texto(12);
        arquivo.Arquivo = consulta.Texto(13);
        arquivo.Situacao = PorNome(NomesSituacao(), consulta.Texto(14), TArquivoHistorico::TSituacao::Erro);
        arquivo.Linhas = static_cast<int>(consulta.Inteiro(15));
        arquivo.Bytes = consulta.Inteiro(16);
        arquivo.Sha256 = consulta.Texto(17);
        arquivo.Erro = consulta.Texto(18);
        arquivo.Ajustados = static_cast<int>(consulta.Inteiro(19));
        arquivo.AnteriorRemovido = consulta.Inteiro(20) != 0;
        arquivo.Aviso = consulta.Texto(21);
        execucoes.back().Arquivos.push_back(std::move(arquivo));
    }
    return execucoes;
}

void THistoricoExecucoes::RemoverAntigas(TDateTime agora) {
    // The limit is the same moment two years back, compared as text against inicio.
    PartesData partes = DecodeDateTime(agora);
    partes.ano -= 2;
    // Two years before a leap day is never a leap year, so the day becomes 28 to stay a valid
    // date.
    if (partes.mes == 2 && partes.dia == 29) partes.dia = 28;
    const std::string limite = TextoHora(EncodeDateTime(partes.ano, partes.mes, partes.dia, partes.hora,
                                                        partes.minuto, partes.segundo, partes.milissegundo));
    TBancoSqlite& banco = banco_->sqlite;
    TTransacaoSqlite transacao(banco);
    // File rows are deleted first because they refer to the runs being removed, and both deletions
    // commit together.
    TComandoSqlite arquivos(banco,
                            "DELETE FROM arquivos WHERE execucao IN (SELECT id FROM execucoes WHERE inicio < ?)");
    arquivos.Ligar(1, limite).Executar();
    TComandoSqlite execucoes(banco, "DELETE FROM execucoes WHERE inicio < ?");
    execucoes.Ligar(1, limite).Executar();
    transacao.Confirmar();
}
