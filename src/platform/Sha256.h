// TSha256: the SHA-256 digest of bytes given in pieces, from the system's cryptographic library (libgcrypt on
// Linux, the CNG's bcrypt.dll on Windows, which every Windows has: nothing to ship beside the programs).
#pragma once

#include <memory>
#include <string>
#include <string_view>

class TSha256 {
public:
    // Raises EInOutError when the library cannot give a SHA-256 context.
    TSha256();
    ~TSha256();
    TSha256(const TSha256&) = delete;
    TSha256& operator=(const TSha256&) = delete;

    void Acrescentar(std::string_view dados);
    // The digest of everything added, as 64 lowercase hex digits; nothing may be added after it.
    std::string Hex();

    // The digest of `dados` alone.
    static std::string De(std::string_view dados);

private:
    struct Estado;
    std::unique_ptr<Estado> estado_;
};
