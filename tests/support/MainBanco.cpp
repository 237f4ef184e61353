// Entry of the test programs whose tests all build a Firebird database. Without a client library (the Windows
// build here has none) no test runs: each one selected is reported as skipped, with the reason, in the form
// GoogleTest and ctest read as a skip, and the summary says so instead of "passed".
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "support/ClienteFirebird.h"

namespace {

std::string gMotivo;

// Skips the whole program at the global set-up and names each test it skips.
class ExigeClienteFirebird : public ::testing::Environment {
  public:
    void SetUp() override {
        const ::testing::UnitTest& testes = *::testing::UnitTest::GetInstance();
        for (int i = 0; i < testes.total_test_suite_count(); ++i) {
            const ::testing::TestSuite& suite = *testes.GetTestSuite(i);
            for (int j = 0; j < suite.total_test_count(); ++j) {
                const ::testing::TestInfo& teste = *suite.GetTestInfo(j);
                if (teste.should_run())
                    std::printf("[  SKIPPED ] %s.%s (sem cliente do Firebird)\n", suite.name(), teste.name());
            }
        }
        GTEST_SKIP() << "sem cliente do Firebird: " << gMotivo;
    }
};

// The default printer, except for the summary of a program whose tests were all skipped.
class Resumo : public ::testing::TestEventListener {
  public:
    explicit Resumo(::testing::TestEventListener* padrao) : padrao_(padrao) {}
    void OnTestProgramStart(const ::testing::UnitTest& u) override { padrao_->OnTestProgramStart(u); }
    void OnTestIterationStart(const ::testing::UnitTest& u, int i) override { padrao_->OnTestIterationStart(u, i); }
    void OnEnvironmentsSetUpStart(const ::testing::UnitTest& u) override { padrao_->OnEnvironmentsSetUpStart(u); }
    void OnEnvironmentsSetUpEnd(const ::testing::UnitTest& u) override { padrao_->OnEnvironmentsSetUpEnd(u); }
    void OnTestSuiteStart(const ::testing::TestSuite& s) override { padrao_->OnTestSuiteStart(s); }
    void OnTestStart(const ::testing::TestInfo& t) override { padrao_->OnTestStart(t); }
    void OnTestPartResult(const ::testing::TestPartResult& r) override { padrao_->OnTestPartResult(r); }
    void OnTestEnd(const ::testing::TestInfo& t) override { padrao_->OnTestEnd(t); }
    void OnTestSuiteEnd(const ::testing::TestSuite& s) override { padrao_->OnTestSuiteEnd(s); }
    void OnEnvironmentsTearDownStart(const ::testing::UnitTest& u) override {
        padrao_->OnEnvironmentsTearDownStart(u);
    }
    void OnEnvironmentsTearDownEnd(const ::testing::UnitTest& u) override { padrao_->OnEnvironmentsTearDownEnd(u); }
    void OnTestIterationEnd(const ::testing::UnitTest& u, int i) override {
        if (gMotivo.empty()) return padrao_->OnTestIterationEnd(u, i);
        std::printf("[==========] %d tests not run.\n[  SKIPPED ] %d tests: sem cliente do Firebird: %s\n",
                    u.test_to_run_count(), u.test_to_run_count(), gMotivo.c_str());
        std::fflush(stdout);
    }
    void OnTestProgramEnd(const ::testing::UnitTest& u) override { padrao_->OnTestProgramEnd(u); }

  private:
    std::unique_ptr<::testing::TestEventListener> padrao_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    gMotivo = MotivoSemClienteFirebird();
    if (!gMotivo.empty()) {
        ::testing::TestEventListeners& ouvintes = ::testing::UnitTest::GetInstance()->listeners();
        ouvintes.Append(new Resumo(ouvintes.Release(ouvintes.default_result_printer())));
        ::testing::AddGlobalTestEnvironment(new ExigeClienteFirebird);
    }
    return RUN_ALL_TESTS();
}
