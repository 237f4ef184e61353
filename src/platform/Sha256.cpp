/*
 * Computes SHA-256 with the platform's library behind one interface. The constructor opens a hash
 * context kept in the private Estado, whose destructor releases it. Acrescentar feeds the context
 * bytes in any number of pieces, and Hex finishes the digest and writes its 32 bytes as 64
 * lowercase hex digits. De runs these three steps for a single buffer.
 */
#include "platform/Sha256.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Excecoes.h"

#ifdef _WIN32
#include <windows.h>

#include <bcrypt.h>
#else
#include <gcrypt.h>
#endif

namespace {

std::string EmHex(const unsigned char* bytes, std::size_t tamanho) {
    static const char* const kDigitos = "0123456789abcdef";
    std::string texto;
    texto.reserve(tamanho * 2);
    for (std::size_t i = 0; i < tamanho; ++i) {
        // High nibble first: byte 0xa7 becomes "a7".
        texto += kDigitos[bytes[i] >> 4];
        texto += kDigitos[bytes[i] & 0x0f];
    }
    return texto;
}

// Length of a SHA-256 digest in bytes.
constexpr std::size_t kTamanho = 32;

}  // namespace

#ifdef _WIN32

struct TSha256::Estado {
    BCRYPT_HASH_HANDLE hash = nullptr;
    ~Estado() {
        if (hash != nullptr) BCryptDestroyHash(hash);
    }
};

TSha256::TSha256() : estado_(std::make_unique<Estado>()) {
    // A provider opened once for the process (the documented way to use it from several threads).
    static BCRYPT_ALG_HANDLE provedor = [] {
        BCRYPT_ALG_HANDLE aberto = nullptr;
        // A failed open leaves the static null for the rest of the process, so every later
        // constructor raises.
        if (BCryptOpenAlgorithmProvider(&aberto, BCRYPT_SHA256_ALGORITHM, nullptr, 0) < 0) aberto = nullptr;
        return aberto;
    }();
    if (provedor == nullptr || BCryptCreateHash(provedor, &estado_->hash, nullptr, 0, nullptr, 0, 0) < 0)
        throw EInOutError("Não foi possível calcular o SHA-256: o sistema não oferece o algoritmo.");
}

TSha256::~TSha256() = default;

void TSha256::Acrescentar(std::string_view dados) {
    while (!dados.empty()) {
        // BCryptHashData takes a ULONG length, so the data goes in pieces of at most 2^30 bytes: 3
        // GiB takes three calls.
        const ULONG parte = static_cast<ULONG>(std::min<std::size_t>(dados.size(), 1u << 30));
        if (BCryptHashData(estado_->hash, reinterpret_cast<PUCHAR>(const_cast<char*>(dados.data())), parte, 0) < 0)
            throw EInOutError("Não foi possível calcular o SHA-256.");
        dados.remove_prefix(parte);
    }
}

std::string TSha256::Hex() {
    unsigned char resumo[kTamanho];
    if (BCryptFinishHash(estado_->hash, resumo, kTamanho, 0) < 0)
        throw EInOutError("Não foi possível calcular o SHA-256.");
    return EmHex(resumo, kTamanho);
}

#else

struct TSha256::Estado {
    gcry_md_hd_t hash = nullptr;
    ~Estado() {
        if (hash != nullptr) gcry_md_close(hash);
    }
};

TSha256::TSha256() : estado_(std::make_unique<Estado>()) {
    // The library wants to be initialised once before use (thread-safe as a function-local static).
    static const bool iniciada = [] {
        // Initialises the library only when nothing else in the process already has.
        if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
            gcry_check_version(nullptr);
            gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        }
        return true;
    }();
    (void)iniciada;
    if (gcry_md_open(&estado_->hash, GCRY_MD_SHA256, 0) != 0)
        throw EInOutError("Não foi possível calcular o SHA-256: o sistema não oferece o algoritmo.");
}

TSha256::~TSha256() = default;

void TSha256::Acrescentar(std::string_view dados) { gcry_md_write(estado_->hash, dados.data(), dados.size()); }

std::string TSha256::Hex() {
    // The digest stays inside the context, which EmHex copies from before the context is closed.
    const unsigned char* resumo = gcry_md_read(estado_->hash, GCRY_MD_SHA256);
    if (resumo == nullptr) throw EInOutError("Não foi possível calcular o SHA-256.");
    return EmHex(resumo, kTamanho);
}

#endif

std::string TSha256::De(std::string_view dados) {
    // A local object, so its context is released when De returns, including when Hex raises.
    TSha256 sha;
    sha.Acrescentar(dados);
    return sha.Hex();
}
