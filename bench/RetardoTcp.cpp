// A TCP relay that adds a fixed delay to each direction, so the benchmark can measure a run against a database
// server farther away than 127.0.0.1 (0.5 ms each way is a 1 ms round trip, as on a local network).
//
//   RetardoTcp PORTA_LOCAL PORTA_DESTINO ATRASO_MICROSSEGUNDOS
//
// Listens on 127.0.0.1:PORTA_LOCAL and joins every connection to 127.0.0.1:PORTA_DESTINO. Every chunk of bytes
// read on one side is written to the other side ATRASO after it arrived, in order; a side that closes or fails
// ends that connection. Prints "pronto" once listening and runs until killed; for each connection that ends,
// prints how many chunks each side sent ("ligação: N pedaços do cliente, M do servidor"): with a protocol that
// waits for each answer, the client's chunks are about the round trips the connection made.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Relogio = std::chrono::steady_clock;

struct Pedaco {
    Relogio::time_point quando;
    std::vector<char> bytes;  // empty: the reading side ended
};

// One direction: a reader that timestamps what arrives and a writer that sends it once its time has come.
class Sentido {
public:
    Sentido(int origem, int destino, std::chrono::microseconds atraso)
        : origem_(origem), destino_(destino), atraso_(atraso) {}

    void Ler() {
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            const ssize_t lidos = recv(origem_, buffer.data(), buffer.size(), 0);
            Pedaco pedaco{Relogio::now() + atraso_, {}};
            if (lidos > 0) {
                pedaco.bytes.assign(buffer.begin(), buffer.begin() + lidos);
                ++pedacos_;
            }
            {
                const std::lock_guard<std::mutex> guarda(trava_);
                fila_.push_back(std::move(pedaco));
            }
            sinal_.notify_one();
            if (lidos <= 0) return;
        }
    }

    void Escrever() {
        for (;;) {
            Pedaco pedaco;
            {
                std::unique_lock<std::mutex> guarda(trava_);
                sinal_.wait(guarda, [this] { return !fila_.empty(); });
                pedaco = std::move(fila_.front());
                fila_.pop_front();
            }
            std::this_thread::sleep_until(pedaco.quando);
            if (pedaco.bytes.empty()) break;
            std::size_t enviados = 0;
            while (enviados < pedaco.bytes.size()) {
                const ssize_t n =
                    send(destino_, pedaco.bytes.data() + enviados, pedaco.bytes.size() - enviados, MSG_NOSIGNAL);
                if (n <= 0) {
                    // The other side is gone: end both directions.
                    shutdown(origem_, SHUT_RDWR);
                    shutdown(destino_, SHUT_RDWR);
                    return;
                }
                enviados += static_cast<std::size_t>(n);
            }
        }
        shutdown(destino_, SHUT_WR);
    }

    // Chunks read so far (once Ler has returned: all of them).
    uint64_t Pedacos() const { return pedacos_; }

private:
    std::atomic<uint64_t> pedacos_{0};
    int origem_;
    int destino_;
    std::chrono::microseconds atraso_;
    std::mutex trava_;
    std::condition_variable sinal_;
    std::deque<Pedaco> fila_;
};

void SemNagle(int s) {
    const int um = 1;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
}

sockaddr_in Endereco(int porta) {
    sockaddr_in e{};
    e.sin_family = AF_INET;
    e.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    e.sin_port = htons(static_cast<uint16_t>(porta));
    return e;
}

void Ligar(int cliente, int portaDestino, std::chrono::microseconds atraso) {
    const int servidor = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in destino = Endereco(portaDestino);
    if (connect(servidor, reinterpret_cast<const sockaddr*>(&destino), sizeof destino) != 0) {
        std::perror("RetardoTcp: connect");
        close(servidor);
        close(cliente);
        return;
    }
    SemNagle(cliente);
    SemNagle(servidor);
    auto ida = std::make_shared<Sentido>(cliente, servidor, atraso);
    auto volta = std::make_shared<Sentido>(servidor, cliente, atraso);
    std::thread([ida] { ida->Ler(); }).detach();
    std::thread([volta] { volta->Ler(); }).detach();
    std::thread escritaVolta([volta] { volta->Escrever(); });
    ida->Escrever();
    escritaVolta.join();
    close(servidor);
    close(cliente);
    std::printf("ligação: %llu pedaços do cliente, %llu do servidor\n",
                static_cast<unsigned long long>(ida->Pedacos()), static_cast<unsigned long long>(volta->Pedacos()));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "uso: %s PORTA_LOCAL PORTA_DESTINO ATRASO_MICROSSEGUNDOS\n", argv[0]);
        return 2;
    }
    const int portaLocal = std::atoi(argv[1]);
    const int portaDestino = std::atoi(argv[2]);
    const std::chrono::microseconds atraso(std::atol(argv[3]));

    const int escuta = socket(AF_INET, SOCK_STREAM, 0);
    const int um = 1;
    setsockopt(escuta, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    const sockaddr_in local = Endereco(portaLocal);
    if (bind(escuta, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 || listen(escuta, 16) != 0) {
        std::perror("RetardoTcp: bind/listen");
        return 1;
    }
    std::printf("pronto\n");
    std::fflush(stdout);
    for (;;) {
        const int cliente = accept(escuta, nullptr, nullptr);
        if (cliente < 0) continue;
        std::thread(Ligar, cliente, portaDestino, atraso).detach();
    }
}
