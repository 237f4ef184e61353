/*
 * Manages the run's database connection, which is either borrowed from the caller or created by
 * the factory on the first call to Conexao. Each time the connection is handed out, it is tied to
 * the cancellation token and, when requested, to the statement log. FecharConexao unties a
 * borrowed connection and destroys an own one, and the destructor calls it.
 */
#include "engine/UContextoExecucao.h"

#include "platform/Numeros.h"
#include "platform/TextoSistema.h"

TContextoExecucao::TContextoExecucao(TConfig config, FabricaConexao fabrica)
    : Config(std::move(config)),
      Relogio(&RelogioAtual()),
      SeparadorDecimal(FormatoAtual().separadorDecimal),
      fabrica_(std::move(fabrica)) {}

TContextoExecucao::TContextoExecucao(TConfig config, fb::TSQLConnection& conexao)
    : Config(std::move(config)),
      Relogio(&RelogioAtual()),
      SeparadorDecimal(FormatoAtual().separadorDecimal),
      emprestada_(&conexao) {}

TContextoExecucao::~TContextoExecucao() { FecharConexao(); }

void TContextoExecucao::Preparar(fb::TSQLConnection& conexao) {
    const auto destino = VariavelAmbiente("QUELTA_REGISTRO_SQL");
    // When the variable is unset or empty, registroSql_ stays null, so the connection is given no
    // log. The file is opened in append mode, so successive runs add to it.
    if (destino && !destino->empty() && !registroSql_)
        registroSql_ = std::make_unique<std::ofstream>(CaminhoDeTexto(*destino), std::ios::app);
    conexao.DefinirRegistroSql(registroSql_.get());
    conexao.DefinirCancelamento(&Cancelamento);
}

fb::TSQLConnection& TContextoExecucao::Conexao() {
    if (emprestada_ != nullptr) {
        Preparar(*emprestada_);
        return *emprestada_;
    }
    // A run already cancelled opens no connection. The connection is kept only after Preparar
    // succeeds, so a failed preparation does not leave it stored.
    if (!propria_) {
        Cancelamento.Verificar();
        auto conexao = fabrica_();
        Preparar(*conexao);
        propria_ = std::move(conexao);
    }
    return *propria_;
}

void TContextoExecucao::FecharConexao() noexcept {
    if (emprestada_ != nullptr) {
        // A borrowed connection stays open for its owner.
        emprestada_->DefinirCancelamento(nullptr);
        emprestada_->DefinirRegistroSql(nullptr);
        return;
    }
    if (propria_) {
        propria_->DefinirCancelamento(nullptr);
        propria_.reset();
    }
}
