// TFuncoes: the small class-level utilities the programs share (choice, rounding, padding, date completion and
// period validation, property access by name), and the process-wide date format set at start-up.
#pragma once

#include <string>
#include <string_view>

#include "platform/Persistente.h"
#include "platform/Variant.h"

// What ValidarPeriodo needs of a date field: whether it is enabled, and its text (read and replaced).
class ICampoData {
public:
    virtual ~ICampoData() = default;
    virtual bool Habilitado() const = 0;
    virtual std::string Texto() const = 0;
    virtual void DefinirTexto(const std::string& texto) = 0;
};

class TFuncoes {
public:
    TFuncoes() = delete;

    static Variant Iif(bool condicao, const Variant& seVerdadeiro, const Variant& seFalso);
    static double Arredondar(int casas, double valor);
    static double Truncar(int casas, double valor);
    static std::string ZerosEsquerda(std::string_view texto, int largura);
    static std::string Direita(std::string_view texto, int largura);
    static std::string Espacos(int quantidade);
    // Completes a typed "dd/mm/yyyy" text (missing parts as blanks) with today's month and year; raises
    // Exception "Período inválido.\r<texto>" for a malformed four-digit year and EConvertError for
    // non-numeric parts.
    static std::string CompletarData(std::string_view texto, int anoPivo);
    // True when the period passes; otherwise raises Exception with the operator's message.
    static bool ValidarPeriodo(ICampoData& dataIni, ICampoData& dataFim, std::string_view rotuloIni,
                               std::string_view rotuloFim, std::string_view campo, bool validarOrdem, int anoPivo,
                               bool ultimo);

    // Assigns `valor` to the property `nome` (any letter case) of `objeto`. A missing object or property does
    // nothing; an assignment that fails is swallowed and the property keeps its value.
    static void SetPropriedade(TPersistent* objeto, std::string_view nome, const Variant& valor);
    // The property's value, or Null for a missing object or property.
    static Variant GetPropriedade(const TPersistent* objeto, std::string_view nome);
};

// Fixes the process's date format to dd/mm/yyyy and reads the regional decimal separator. Every program calls
// it first thing in main().
void InicializarFormatosProcesso();
