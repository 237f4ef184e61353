// IExecutorArquivo: starts a program file as a new process, behind an interface so that tests can see what
// the window starts. Used for the script beside the program that takes the service's place when it is not
// installed.
#pragma once

#include <memory>
#include <string>

// The script the window starts, from the program's folder, when the service is not installed.
#ifdef _WIN32
inline constexpr const char* kScriptServico = "quelta.bat";
#else
inline constexpr const char* kScriptServico = "quelta.sh";
#endif

class IExecutorArquivo {
public:
    virtual ~IExecutorArquivo() = default;
    // Starts `arquivo` in its own folder, with a normal window, and does not wait for it. Whether the file
    // exists or starts is not reported.
    virtual void Executar(const std::string& arquivo) = 0;
};

// Windows: through the command interpreter in a new console; elsewhere: through /bin/sh, so that a script
// without the execute permission runs too.
class TExecutorProcesso : public IExecutorArquivo {
public:
    void Executar(const std::string& arquivo) override;
};
