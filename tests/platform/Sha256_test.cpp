#include "platform/Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The published test vectors; the long ones given in pieces of sizes that cross the 64-byte blocks.
TEST(TSha256, VetoresConhecidosInteirosOuEmPedacos) {
    EXPECT_EQ(TSha256::De(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(TSha256::De("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    const std::string dois = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    TSha256 emPedacos;
    for (std::size_t i = 0; i < dois.size(); i += 7) emPedacos.Acrescentar(dois.substr(i, 7));
    EXPECT_EQ(emPedacos.Hex(), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");

    TSha256 milhao;
    const std::string bloco(1000, 'a');
    for (int i = 0; i < 1000; ++i) milhao.Acrescentar(bloco);
    EXPECT_EQ(milhao.Hex(), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

}  // namespace
