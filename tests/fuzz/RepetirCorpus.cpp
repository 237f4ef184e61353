// Replays a fuzz target without libFuzzer: runs its LLVMFuzzerTestOneInput once on every file of the given
// corpus folders, so that the normal build and `make test` check every saved input. A broken property aborts
// and an escaping exception terminates, which fails the test; the name of the input being run is printed
// first. Each input sits in a buffer of exactly its size, so a sanitizer build sees reads past its end.
// Exit code 0 when every input ran, 1 when a folder is missing or holds no input, 2 for a usage error.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER...\n", argv[0]);
        return 2;
    }
    for (int a = 1; a < argc; ++a) {
        std::error_code erro;
        std::vector<fs::path> entradas;
        for (const fs::directory_entry& item : fs::directory_iterator(argv[a], erro))
            if (item.is_regular_file()) entradas.push_back(item.path());
        if (erro || entradas.empty()) {
            std::fprintf(stderr, "%s: no corpus inputs (%s)\n", argv[a],
                         erro ? erro.message().c_str() : "empty");
            return 1;
        }
        std::sort(entradas.begin(), entradas.end());
        for (const fs::path& caminho : entradas) {
            std::ifstream arquivo(caminho, std::ios::binary);
            if (!arquivo) {
                std::fprintf(stderr, "%s: cannot read\n", caminho.c_str());
                return 1;
            }
            const std::vector<char> bytes{std::istreambuf_iterator<char>(arquivo), {}};
            std::fprintf(stderr, "%s\n", caminho.c_str());
            const auto copia = std::make_unique<uint8_t[]>(std::max<size_t>(bytes.size(), 1));
            std::copy(bytes.begin(), bytes.end(), copia.get());
            LLVMFuzzerTestOneInput(copia.get(), bytes.size());
        }
        std::fprintf(stderr, "%zu inputs of %s replayed\n", entradas.size(), argv[a]);
    }
    return 0;
}
