// The Firebird client library, loaded at the first connection instead of linked, so that a machine without it
// gets a clear error instead of a program that cannot start; and the small helpers the access units share.
#pragma once

#include <firebird/Interface.h>

#include <functional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DataHora.h"

namespace fb {

// The loaded client: raises EDatabaseError naming the library when it cannot be loaded.
Firebird::IMaster* Master();
Firebird::IUtil* Util();
Firebird::IProvider* Provedor();
// The loaded client for the operator: its file and its version text, as "/path/libfbclient.so.2
// (LI-V3.0.11.33637 Firebird 3.0)". Loads the client first, raising as Master() does.
std::string DescricaoCliente();

// Runs `acao` with a throwing status wrapper; a client error becomes EDatabaseError with the client's text.
void Chamar(const std::function<void(Firebird::ThrowStatusWrapper&)>& acao);

// Owns one reference of a client interface and releases it when destroyed or reset, so no error path
// releases by hand. A call that ends the object itself on success (commit, close, free, detach) is followed
// by Esquecer(): the client has already let it go.
template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T* ponteiro) : ponteiro_(ponteiro) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    Ref(Ref&& outro) noexcept : ponteiro_(std::exchange(outro.ponteiro_, nullptr)) {}
    Ref& operator=(Ref&& outro) noexcept {
        if (this != &outro) Redefinir(std::exchange(outro.ponteiro_, nullptr));
        return *this;
    }
    ~Ref() { Redefinir(); }

    T* get() const { return ponteiro_; }
    T* operator->() const { return ponteiro_; }
    explicit operator bool() const { return ponteiro_ != nullptr; }

    // Releases the held reference (if any) and holds `ponteiro` instead.
    void Redefinir(T* ponteiro = nullptr) {
        if (ponteiro_) ponteiro_->release();
        ponteiro_ = ponteiro;
    }
    // Forgets the pointer without releasing it.
    void Esquecer() { ponteiro_ = nullptr; }

private:
    T* ponteiro_ = nullptr;
};

// Parameter block for attaching/creating: user, password, character set, and the dialect for creating.
// `esperaConexao`: seconds to wait for a server to answer the attach (0: the client's default).
std::vector<unsigned char> MontarDpb(const std::string& usuario, const std::string& senha,
                                     const std::string& charset, int paginaCriacao = 0, int esperaConexao = 0);
// Transaction parameter block.
enum class TipoTransacao { LeituraConfirmada, LeituraSnapshot, Escrita };
std::vector<unsigned char> MontarTpb(TipoTransacao tipo, bool esperarBloqueios);

// A statement's SQL with ":Name" markers replaced by "?". Quoted constants and comments are left alone.
struct SqlPosicional {
    std::string texto;
    std::vector<std::string> nomes;  // name (upper case) of each "?", in order
};
// With `substituto`, each marker is replaced by what it returns for the (upper-case) name instead of "?".
SqlPosicional TraduzirParametros(std::string_view sql,
                                 const std::function<std::string(const std::string&)>& substituto = nullptr);

// Parameter value kinds and their place in an input message.
struct ValorParametro {
    enum class Tipo { Nulo, Texto, Inteiro, Real, DataHora } tipo = Tipo::Nulo;
    std::string texto;
    int64_t inteiro = 0;
    double real = 0;
    TDateTime data;
};
// Builds the input metadata (one item per value, typed after the value; a Null keeps the described type) and
// fills the buffer. `descrita` is the statement's own input metadata.
void MontarMensagemEntrada(Firebird::ThrowStatusWrapper& status, Firebird::IMessageMetadata* descrita,
                           const std::vector<const ValorParametro*>& valores, Ref<Firebird::IMessageMetadata>& metadados,
                           std::vector<unsigned char>& buffer);

constexpr unsigned CharsetWin1252 = 53;

}  // namespace fb
