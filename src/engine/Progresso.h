// What an export run tells its caller while it works: the window repaints a gauge and a status text, the
// command line draws a bar on a terminal, the service passes none (and the run then makes no counting pass).
#pragma once

#include <string>

class IProgresso {
public:
    virtual ~IProgresso() = default;
    // The number of rows of the step; 0 empties the gauge.
    virtual void DefinirMaximo(int maximo) = 0;
    virtual void Avancar() = 0;
    // The step text ("" clears it).
    virtual void MostrarTexto(const std::string& texto) = 0;
    // Lets the display catch up (the window processes its pending messages here).
    virtual void Processar() = 0;
};
