// TTravaExecucao: one export run at a time per settings folder, whatever program starts it. The lock is an
// exclusive lock on a small file beside ConfigQuelta.ini, held for the whole run (the write-back of the date
// included) and released by the system when the process ends, however it ends. The holder writes a short
// description of itself into the file, so that whoever waits can say who is running.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/Cancelamento.h"

class TTravaExecucao {
public:
    // The lock file of a settings folder.
    static std::filesystem::path ArquivoDaPasta(const std::filesystem::path& pastaConfiguracao);

    // Takes the lock of `arquivo` (created when missing), waiting up to `espera` (negative: as long as it
    // takes) and giving up when `cancelamento` (may be null) is cancelled (ECancelado). `descricao` (who takes
    // it: program and process) is written into the file. Raises EInOutError "Outra geração dos arquivos está em
    // andamento (<description of the holder>)." when the time is up, or one naming the file when it cannot be
    // opened or locked (for another reason than another holder). `aoEsperar` (may be empty) is called at every
    // turn of the wait, a few times a second, so that a caller watched for signs of life can give them while it
    // waits.
    static std::unique_ptr<TTravaExecucao> Adquirir(const std::filesystem::path& arquivo,
                                                    const std::string& descricao, std::chrono::milliseconds espera,
                                                    const TCancelamento* cancelamento = nullptr,
                                                    const std::function<void()>& aoEsperar = {});
    ~TTravaExecucao();  // releases the lock
    TTravaExecucao(const TTravaExecucao&) = delete;
    TTravaExecucao& operator=(const TTravaExecucao&) = delete;

private:
    explicit TTravaExecucao(intptr_t arquivo) : arquivo_(arquivo) {}
    intptr_t arquivo_;
};

// "<programa> (processo <id>)": how a lock holder names itself.
std::string DescricaoDoProcesso(const std::string& programa);
