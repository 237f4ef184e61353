// Exception kinds of the system: a mutable message, as each layer puts its own context in front, and a class name.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Base of every error the system raises. Message() is the text shown to the operator: each layer the error
// passes may put its own context around it (AcrescentarContexto); ClassName() names the kind, as the messages
// of the export run append it after a carriage return. What the error is about is also kept as fields, for
// whoever records or sorts errors without reading the composed text: the cause (the message the error was
// raised with, which no layer's context changes) and the export file it concerns, when a layer knows one.
class Exception : public std::exception {
public:
    explicit Exception(std::string mensagem) : mensagem_(mensagem), causa_(std::move(mensagem)) {}

    const std::string& Message() const noexcept { return mensagem_; }
    void SetMessage(std::string mensagem) { mensagem_ = std::move(mensagem); }
    virtual const char* ClassName() const noexcept { return "Exception"; }
    const char* what() const noexcept override { return mensagem_.c_str(); }

    const std::string& Causa() const noexcept { return causa_; }
    // The full name of the export file the error concerns; "" when none is known.
    const std::string& Arquivo() const noexcept { return arquivo_; }
    void DefinirArquivo(std::string arquivo) { arquivo_ = std::move(arquivo); }

private:
    std::string mensagem_;
    std::string causa_;
    std::string arquivo_;
};

// A layer's context around an error, as the export run's layers report errors: `texto` (the layer's own
// sentence, ending with CR; may be empty) in front of the message and CR + the class name after it. The cause
// and the file stay.
inline void AcrescentarContexto(Exception& erro, std::string_view texto = "") {
    erro.SetMessage(std::string(texto) + erro.Message() + "\r" + erro.ClassName());
}

// The same for an error of another kind (the standard library's): an Exception with the context around its
// text, which is also its cause.
inline Exception ErroComContexto(const std::exception& erro, std::string_view texto = "") {
    Exception novo(erro.what());
    AcrescentarContexto(novo, texto);
    return novo;
}

// Errors reported by the database client or server, and misuse of a query (unknown field, closed data set).
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EDatabaseError"; }
};

// A text that is not a number or a date where one is expected; a value that cannot be converted.
class EConvertError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EConvertError"; }
};

// A file or folder that cannot be read, created or written.
class EInOutError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EInOutError"; }
};

// A run stopped on request (a service stop, Ctrl-C, the operator, a watchdog) before it wrote anything. Passed on
// unchanged by every layer: it is not a fault of what was being done.
class ECancelado : public Exception {
public:
    ECancelado() : Exception("A geração foi cancelada.") {}
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "ECancelado"; }
};
