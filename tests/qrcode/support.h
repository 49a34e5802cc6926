#pragma once
// Shared pieces of the QR tests: a report handler that throws, the zxing decoder over our BMP files,
// and a literal, cell-by-cell reading of the four penalty rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "qrcode/byte_matrix.h"
#include "qrcode/report.h"
#include "qrcode/tables.h"

namespace qrtest {

struct Reported : std::runtime_error {
    explicit Reported(qrcode::ErrorInfo i)
        : std::runtime_error(i.source + "/" + i.method + "/" + i.message), info(i) {}
    qrcode::ErrorInfo info;
};

// Every test runs with the module initialised and reports turned into exceptions.
class QrTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

  private:
    qrcode::ReportHandler previous_;
};

// The report that fn raises; fails the test when fn returns.
template <typename F>
qrcode::ErrorInfo ReportOf(F&& fn) {
    try {
        fn();
    } catch (const Reported& r) {
        return r.info;
    }
    ADD_FAILURE() << "no report";
    return {};
}

const qrcode::容错级别类& Level(char letter);

// The picture of a BMP file as rows of RGB triples, top row first; nothing if the file is not a valid
// uncompressed 24-bit BMP.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};
std::optional<Picture> ReadBmp(const std::vector<std::uint8_t>& file);

// The text zxing-cpp reads from the picture (UTF-8), or nothing.
std::optional<std::string> Decode(const std::vector<std::uint8_t>& bmpFile);

// The four penalty rules read cell by cell, as written.
int ReferencePenalty(const qrcode::字节矩阵类& m);
int ReferenceRule3(const qrcode::字节矩阵类& m);

// GBK bytes of a UTF-8 text.
std::string Gbk(const std::string& utf8);

}  // namespace qrtest
