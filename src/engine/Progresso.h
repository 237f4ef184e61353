// What an export run tells its caller while it works: the window repaints a gauge and a status text, the
// command line draws a bar on a terminal, the service only keeps its watchdog fed. A display that shows totals
// costs an extra counting pass over some queries; without a sink, or with one that wants no totals, the run
// makes none.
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
    // Whether the run should count a step's rows before it walks them, to give DefinirMaximo a total (an extra
    // pass over the query). A sink that only needs to know that the run is alive says false and then gets
    // no DefinirMaximo for those steps.
    virtual bool QuerTotais() const { return true; }
};
