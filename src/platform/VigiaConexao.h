// TVigiaConexao: the watchdog of a run's connection. A database server that stops answering (its process
// frozen, the network cut without a reset) would hold a statement call for good: when one call has waited
// longer than the limit, the watchdog cancels the run's token (the client cancels the statement) and, if the
// call still does not return a few seconds later, drops the link, so the run always ends.
// A cancel that comes from elsewhere (a stop, Ctrl-C) is bounded the same way, limit or not: a server may
// take the client's cancel only after the work already queued on the link (fetches the client sent ahead),
// so a call still running a moment after the cancel has its link dropped.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/Cancelamento.h"
#include "platform/Firebird.h"

class TVigiaConexao {
public:
    // Watches `conexao` on a thread of its own until destroyed; a zero or negative `limite` sets no limit on a
    // call (a cancel of the token is still bounded).
    TVigiaConexao(fb::TSQLConnection& conexao, TCancelamento& cancelamento, std::chrono::milliseconds limite);
    ~TVigiaConexao();
    TVigiaConexao(const TVigiaConexao&) = delete;
    TVigiaConexao& operator=(const TVigiaConexao&) = delete;

    // True once the watchdog has cancelled the run.
    bool Disparou() const { return disparou_; }

private:
    void Vigiar();

    fb::TSQLConnection& conexao_;
    TCancelamento& cancelamento_;
    std::chrono::milliseconds limite_;
    std::atomic<bool> disparou_{false};
    std::mutex trava_;
    std::condition_variable sinal_;
    bool fim_ = false;
    std::thread vigia_;
};
