// The command line's defaults and conventions, run through the real binary.
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "image/picture_file.h"
#include "support/picture_decoding.h"
#include "support/test_support.h"

namespace {

std::string Quoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The format and size a written file declares: BMP from its header, the rest through libvips.
PictureInfo InfoOf(const std::string& path) {
    const std::vector<uint8_t> file = ReadWholeFile(path);
    PictureInfo info;
    if (file.size() >= 26 && file[0] == 'B' && file[1] == 'M') {
        std::memcpy(&info.width, &file[18], 4);
        std::memcpy(&info.height, &file[22], 4);
        info.formatName = "BMP";
        return info;
    }
    OpenedPictureFile opened;
    EXPECT_TRUE(OpenPictureFile(path, opened)) << path;
    return opened.picture.info;
}

Bgr Ramp(int x, int y) { return Bgr{uint8_t(x), uint8_t(y), uint8_t(x + y)}; }

class CliConventionsTest : public EngineTest {
protected:
    // The shell line: "CLI ARGS..." with its own redirections and pipes around it in shell.
    std::string Command(const std::vector<std::string>& args) const {
        std::string command = Quoted(LUMIVERT_CLI_PATH);
        for (const std::string& arg : args) command.append(" ").append(Quoted(arg));
        return command;
    }

    // Runs a shell line with standard error kept in err; the exit status.
    int Shell(const std::string& line) {
        const std::string errFile = ScratchPath("stderr.txt");
        const int raw = std::system(("(" + line + ") 2>" + Quoted(errFile)).c_str());
        err = Text(ReadWholeFile(errFile));
        std::filesystem::remove(errFile);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    int Run(const std::vector<std::string>& args) { return Shell(Command(args)); }

    // A BMP of the size, written again in the format of the name's extension.
    std::string Picture(const std::string& name, int w, int h) {
        const std::string bmp = ScratchPath("source-" + name + ".bmp");
        WriteWholeFile(bmp, Make24BitBmp(w, h, Ramp));
        const std::string path = ScratchPath(name);
        if (!name.ends_with(".bmp")) EXPECT_EQ(Run({bmp, path}), 0) << err;
        else std::filesystem::rename(bmp, path);
        return path;
    }

    std::string err;
};

TEST_F(CliConventionsTest, OutputHasThePicturesOwnSize) {
    struct Case {
        const char* name;
        int width, height;
        const char* options; // "" or one option with its value, "--size 64"
    };
    const Case cases[] = {
        {"small.png", 100, 50, ""},      // in a work area of 128
        {"large.bmp", 300, 200, ""},     // in 512
        {"wide.jpg", 1200, 900, ""},     // in 2048
        {"cropped.bmp", 100, 50, "--size 64"},
    };
    for (const Case& c : cases) {
        const std::string input = Picture(c.name, c.width, c.height);
        const std::string output = ScratchPath(std::string("out-") + c.name);
        std::vector<std::string> args{input, output};
        if (*c.options) {
            const std::string options = c.options;
            args.push_back(options.substr(0, options.find(' ')));
            args.push_back(options.substr(options.find(' ') + 1));
        }
        ASSERT_EQ(Run(args), 0) << err;
        const PictureInfo written = InfoOf(output);
        // Cropped to the work area where it is larger.
        const int side = *c.options ? 64 : 0;
        EXPECT_EQ(written.width, side ? std::min(side, c.width) : c.width) << c.name;
        EXPECT_EQ(written.height, side ? std::min(side, c.height) : c.height) << c.name;
    }
}

TEST_F(CliConventionsTest, BatchKeepsEachInputsFormat) {
    const std::vector<std::string> inputs = {Picture("same.jpg", 80, 60), Picture("same.png", 70, 50),
                                             Picture("same.tif", 60, 40), Picture("same.bmp", 50, 30)};
    const std::string out = ScratchPath("out");
    std::vector<std::string> args = inputs;
    args.insert(args.end(), {"--output-dir", out, "--effect", "3"});
    ASSERT_EQ(Run(args), 0) << err;
    struct Expected {
        const char* name;
        const char* format;
        int width;
    };
    for (const Expected& e : {Expected{"same.jpg", "JPEG", 80}, Expected{"same.png", "PNG", 70},
                              Expected{"same.tif", "TIFF", 60}, Expected{"same.bmp", "BMP", 50}}) {
        const PictureInfo written = InfoOf(out + "/" + e.name);
        EXPECT_EQ(written.formatName, e.format) << e.name;
        EXPECT_EQ(written.width, e.width) << e.name;
    }
}

} // namespace
