// The real lumivert-cli short of memory (its address space limited) and beyond the encoders'
// budget: every such run names its file, exits 1 and leaves no temporary.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/header_only_pictures.h"
#include "support/test_support.h"

namespace {

Bgr Grey(int, int) { return Bgr{90, 90, 90}; }

class MemoryLimitsTest : public EngineTest {
protected:
    // args after the program, run with at most addressSpaceMiB of address space (0: no limit);
    // the exit status, standard error in err.
    int Run(const std::string& args, int addressSpaceMiB = 0) {
        const std::string errPath = ScratchPath("err.txt");
        std::string command = "cd '" + scratch.string() + "' && ";
        if (addressSpaceMiB) command += "ulimit -v " + std::to_string(addressSpaceMiB * 1024) + " && ";
        command += std::string("exec '") + LUMIVERT_CLI_PATH + "' " + args + " 2>err.txt";
        const int raw = std::system(command.c_str());
        const std::vector<uint8_t> bytes = ReadWholeFile(errPath);
        err.assign(bytes.begin(), bytes.end());
        std::filesystem::remove(errPath);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    // The scratch folder's files and folders, but the inputs.
    std::vector<std::string> LeftBehind() const {
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch)) {
            const std::string name = entry.path().filename().string();
            if (name != "in.bmp" && name != "b.bmp" && name != "interlaced.png" && name != "out") left.push_back(name);
        }
        return left;
    }

    std::string err;
};

// An address space far below what the work area needs: allocating it, or a decoder's frame,
// fails. The sanitizers' shadow memory does not fit in such a limit at all.
TEST_F(MemoryLimitsTest, ShortOfMemoryNamesTheFile) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
#endif
    WriteWholeFile(ScratchPath("in.bmp"), Make24BitBmp(40, 30, Grey));
    WriteWholeFile(ScratchPath("b.bmp"), Make24BitBmp(30, 40, Grey));
    // Its decoder holds 8000 x 8000 x 4 bytes before the first row.
    WriteWholeFile(ScratchPath("interlaced.png"), InterlacedPngHeader(8000, 8000));
    struct Case { const char* args; std::vector<std::string> lines; } cases[] = {
        {"in.bmp out.png --size 8192", {"lumivert-cli: in.bmp: not enough memory\n"}},
        {"interlaced.png out.bmp --size 64", {"lumivert-cli: interlaced.png: not enough memory\n"}},
        {"in.bmp b.bmp --output-dir out --size 8192 --jobs 1",
         {"lumivert-cli: in.bmp: not enough memory\n", "lumivert-cli: b.bmp: not enough memory\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(Run(c.args, 300), 1);
        for (const std::string& line : c.lines) EXPECT_NE(err.find(line), std::string::npos) << err;
        EXPECT_EQ(LeftBehind(), std::vector<std::string>{});
    }
}

TEST_F(MemoryLimitsTest, EncoderBeyondTheBudgetIsRefusedBeforeWriting) {
    WriteWholeFile(ScratchPath("in.bmp"), Make24BitBmp(40, 30, Grey));
    EXPECT_EQ(Run("in.bmp out.jxl --size 4096 --save-mode internal"), 1);
    const std::u8string expected = u8"lumivert-cli: out.jxl は JPEG XL 形式で保存するには大きすぎます（ 必要なメモリが"
                                   u8"許容範囲の 671088640 バイトを超えます ）。\n";
    EXPECT_EQ(err, std::string(expected.begin(), expected.end()));
    EXPECT_EQ(LeftBehind(), std::vector<std::string>{});
}

} // namespace
