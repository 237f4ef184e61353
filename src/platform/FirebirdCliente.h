// The Firebird client library, loaded at the first connection instead of linked, so that a machine without it
// gets a clear error instead of a program that cannot start; and the small helpers the access units share.
#pragma once

#include <firebird/Interface.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DataHora.h"

namespace fb {

// The loaded client: raises EDatabaseError naming the library when it cannot be loaded.
Firebird::IMaster* Master();
Firebird::IUtil* Util();
Firebird::IProvider* Provedor();

// Runs `acao` with a throwing status wrapper; a client error becomes EDatabaseError with the client's text.
void Chamar(const std::function<void(Firebird::ThrowStatusWrapper&)>& acao);

// Releases an interface pointer and clears it (nothing when null).
template <class T>
void Liberar(T*& interface) {
    if (interface) {
        interface->release();
        interface = nullptr;
    }
}

// Parameter block for attaching/creating: user, password, character set, and the dialect for creating.
std::vector<unsigned char> MontarDpb(const std::string& usuario, const std::string& senha,
                                     const std::string& charset, int paginaCriacao = 0);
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
                           const std::vector<const ValorParametro*>& valores, Firebird::IMessageMetadata*& metadados,
                           std::vector<unsigned char>& buffer);

constexpr unsigned CharsetWin1252 = 53;

}  // namespace fb
