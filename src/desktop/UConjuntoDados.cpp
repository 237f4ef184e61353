/*
 * Abrir runs the statement and copies every row into a new TTabelaMemoria as text. Each value is
 * cut to its size from DefinirTamanho, and the rows are sorted on Ordenacao. Only then does the
 * new table replace the kept one. Fechar empties the table.
 */
#include "desktop/UConjuntoDados.h"

#include "platform/Excecoes.h"
#include "platform/Texto.h"

TConjuntoDados::TConjuntoDados(const QString& nome, QObject* dono) : QObject(dono) { setObjectName(nome); }

void TConjuntoDados::DefinirTamanho(const std::string& campo, std::size_t tamanho) {
    // Upper-cased so the lookup in Abrir, which upper-cases the result's field names, matches
    // whatever case the caller used.
    tamanhos_[UpperCase(campo)] = tamanho;
}

void TConjuntoDados::DefinirOrdenacao(std::string campo) {
    ordenacao_ = std::move(campo);
    // While closed, the field is only stored and is applied by the next Abrir.
    if (ativo_ && !ordenacao_.empty()) tabela_.Ordenar(ordenacao_);
}

void TConjuntoDados::Abrir() {
    // Closing first means that any failure below leaves the dataset closed and empty.
    Fechar();
    if (conexao_ == nullptr)
        throw EDatabaseError(objectName().toStdString() + ": nenhuma conexão atribuída.");
    fb::TSQLQuery query(*conexao_);
    query.SetSQL(sql_);
    query.Open();

    std::vector<std::string> campos;
    std::vector<std::size_t> limites;
    for (const auto& campo : query.Fields()) {
        campos.push_back(UpperCase(campo.FieldName()));
        const auto tamanho = tamanhos_.find(campos.back());
        // npos makes substr keep the whole value of an unsized field. A size of 2 turns "123" into
        // "12".
        limites.push_back(tamanho == tamanhos_.end() ? std::string::npos : tamanho->second);
    }
    TTabelaMemoria tabela;
    tabela.DefinirCampos(campos);
    for (; !query.Eof(); query.Next()) {
        std::vector<std::string> valores;
        const auto& campos = query.Fields();
        for (std::size_t i = 0; i < campos.size(); ++i)
            valores.push_back(campos[i].AsString().substr(0, limites[i]));
        tabela.Adicionar(std::move(valores));
    }
    query.Close();
    if (!ordenacao_.empty()) tabela.Ordenar(ordenacao_);
    // The kept table is replaced and marked active only after every row has been read and sorted.
    tabela_ = std::move(tabela);
    ativo_ = true;
}

void TConjuntoDados::Fechar() {
    tabela_.Esvaziar();
    ativo_ = false;
}
