// IDialogos: every message box and the folder chooser of the window, behind an interface so that tests can
// record the messages and answer the chooser.
#pragma once

#include <optional>
#include <string>

class QWidget;

enum class TIcone { Informacao, Aviso, Erro };

class IDialogos {
public:
    virtual ~IDialogos() = default;
    // A message with a single OK button; returns when it is closed. Erro is the dialog that shows an error
    // which reached an event handler. A carriage return in `texto` breaks the line.
    virtual void Mensagem(TIcone icone, const std::string& texto) = 0;
    // A question with Yes and No buttons (No the default); true for Yes.
    virtual bool Perguntar(const std::string& texto) = 0;
    // The folder chooser, opened at `inicial` (when it exists); an empty folder can be chosen. The chosen
    // folder's path, or nothing when cancelled.
    virtual std::optional<std::string> EscolherPasta(const std::string& inicial) = 0;
};

// The real dialogs, owned by `janela` (message boxes titled with the application's name).
class TDialogosQt : public IDialogos {
public:
    explicit TDialogosQt(QWidget* janela) : janela_(janela) {}
    void Mensagem(TIcone icone, const std::string& texto) override;
    bool Perguntar(const std::string& texto) override;
    std::optional<std::string> EscolherPasta(const std::string& inicial) override;

private:
    QWidget* janela_;
};
