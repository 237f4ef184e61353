// The progress display of the command line on a terminal: the step text and a bar, redrawn on one line.
#pragma once

#include <ostream>
#include <string>

#include "engine/Progresso.h"

// Draws on `saida` (standard error) only when something visible changes; a maximum of 0 with an empty text
// erases the line. Meant for a terminal: it writes carriage returns and an erase-line escape.
class ProgressoTerminal : public IProgresso {
public:
    explicit ProgressoTerminal(std::ostream& saida, int largura = 30) : saida_(saida), largura_(largura) {}
    ~ProgressoTerminal() override;

    void DefinirMaximo(int maximo) override;
    void Avancar() override;
    void MostrarTexto(const std::string& texto) override;
    void Processar() override;

private:
    std::string Linha() const;

    std::ostream& saida_;
    int largura_;
    int maximo_ = 0;
    int posicao_ = 0;
    std::string texto_;
    std::string desenhada_;
};
