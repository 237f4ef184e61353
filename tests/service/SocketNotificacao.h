// systemd's side of the notify protocol for tests: a datagram socket of our own, named in NOTIFY_SOCKET while
// the object lives, that collects what sd_notify sends (in-process, or from a child that inherits the
// environment).
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "support/PastaTemporaria.h"

class SocketNotificacao {
  public:
    SocketNotificacao() {
        caminho_ = (pasta_ / "notify").string();
        sockaddr_un endereco{};
        endereco.sun_family = AF_UNIX;
        if (caminho_.size() >= sizeof endereco.sun_path) throw std::runtime_error("socket path too long");
        std::memcpy(endereco.sun_path, caminho_.c_str(), caminho_.size() + 1);
        fd_ = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0)
            throw std::runtime_error(std::string("notify socket: ") + std::strerror(errno));
        setenv("NOTIFY_SOCKET", caminho_.c_str(), 1);
        // The socket's queue holds few datagrams and sd_notify waits when it is full, as systemd reads at once:
        // a reader keeps it empty while the test works.
        leitor_ = std::thread([this] {
            while (!parar_) {
                pollfd espera{fd_, POLLIN, 0};
                poll(&espera, 1, 5);
                std::lock_guard<std::mutex> trava(trava_);
                Ler();
            }
        });
    }
    ~SocketNotificacao() {
        parar_ = true;
        leitor_.join();
        unsetenv("NOTIFY_SOCKET");
        close(fd_);
    }
    SocketNotificacao(const SocketNotificacao&) = delete;
    SocketNotificacao& operator=(const SocketNotificacao&) = delete;

    // The messages received since the last call, oldest first (also those still in the socket's queue).
    std::vector<std::string> Recebidas() {
        std::lock_guard<std::mutex> trava(trava_);
        Ler();
        return std::exchange(recebidas_, {});
    }

    // Collects messages (from another process) until one equals or starts with `prefixo`, or `limite` passes;
    // every message collected is appended to `todas`. True when it came.
    bool EsperarPor(const std::string& prefixo, std::vector<std::string>& todas,
                    std::chrono::milliseconds limite) {
        const auto fim = std::chrono::steady_clock::now() + limite;
        do {
            for (const std::string& mensagem : Recebidas()) {
                todas.push_back(mensagem);
                if (mensagem.rfind(prefixo, 0) == 0) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < fim);
        return false;
    }

  private:
    void Ler() {
        char bloco[4096];
        for (ssize_t lidos; (lidos = recv(fd_, bloco, sizeof bloco, 0)) >= 0;)
            recebidas_.emplace_back(bloco, static_cast<std::size_t>(lidos));
    }

    PastaTemporaria pasta_;
    std::string caminho_;
    int fd_ = -1;
    std::mutex trava_;
    std::vector<std::string> recebidas_;
    std::atomic<bool> parar_{false};
    std::thread leitor_;
};
