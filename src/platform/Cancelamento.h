// TCancelamento: the token that stops one export run from any thread. Whoever can end a run holds it (the
// service's stop, Ctrl-C, the window, a watchdog); whatever is working for the run polls it between steps and
// registers an action that interrupts a blocking step (the database connection cancels its statement in
// progress).
#pragma once

#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>

class TCancelamento {
public:
    TCancelamento() = default;
    TCancelamento(const TCancelamento&) = delete;
    TCancelamento& operator=(const TCancelamento&) = delete;

    // Marks the token cancelled and runs every registered action once, on the calling thread. Safe from any
    // thread and more than once (the actions run only the first time).
    void Cancelar();
    bool Cancelado() const;
    // Raises ECancelado when cancelled.
    void Verificar() const;
    // Waits up to `ms` milliseconds or until cancelled; true when cancelled.
    bool Esperar(int ms) const;

    // An action registered with AoCancelar, removed when this handle is destroyed (after which it never
    // runs, and an action running on another thread has finished).
    class TRegistro {
    public:
        TRegistro() = default;
        TRegistro(TRegistro&& outro) noexcept;
        TRegistro& operator=(TRegistro&& outro) noexcept;
        ~TRegistro();
        void Remover();

    private:
        friend class TCancelamento;
        TCancelamento* dono_ = nullptr;
        std::list<std::function<void()>>::iterator item_;
    };
    // Registers `acao` to run when the token is cancelled; when it already is, runs it at once. The action
    // must not register or remove actions of this token.
    [[nodiscard]] TRegistro AoCancelar(std::function<void()> acao);

private:
    mutable std::mutex trava_;
    mutable std::condition_variable sinal_;
    std::mutex acoesTrava_;  // held while actions run, so removing one waits for it to finish
    std::list<std::function<void()>> acoes_;
    bool acoesExecutadas_ = false;  // under acoesTrava_
    bool cancelado_ = false;        // under trava_
};
