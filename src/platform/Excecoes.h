// Exception kinds of the system: a mutable message, as each layer puts its own context in front, and a class name.
#pragma once

#include <stdexcept>
#include <string>

// Base of every error the system raises. Message() may be rewritten by whoever catches the error and passes it on;
// ClassName() names the kind, as the messages of the export run append it after a carriage return.
class Exception : public std::exception {
public:
    explicit Exception(std::string mensagem) : mensagem_(std::move(mensagem)) {}

    const std::string& Message() const noexcept { return mensagem_; }
    void SetMessage(std::string mensagem) { mensagem_ = std::move(mensagem); }
    virtual const char* ClassName() const noexcept { return "Exception"; }
    const char* what() const noexcept override { return mensagem_.c_str(); }

private:
    std::string mensagem_;
};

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
