// MD5, Base64 and URL encoding on OpenSSL EVP.
#include <openssl/evp.h>

#include <algorithm>

#include "engine/text/Text.h"
#include "engine/text/Utf8.h"

namespace engine::text {
namespace {

std::string Hex(const unsigned char* data, unsigned len, const char* digits) {
    std::string out;
    out.reserve(len * 2);
    for (unsigned i = 0; i < len; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0x0F];
    }
    return out;
}

std::string Md5(std::string_view bytes, const char* digits) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_md5(), nullptr) != 1) return {};
    return Hex(md, len, digits);
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Md5AsciiUpper(std::string_view s) {
    std::string ascii;
    ascii.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) {
        const auto step = detail::NextChar(s, pos);
        // Ill-formed bytes count as one character each and become "?" as well.
        ascii += step.cp >= 0 && step.cp < 128 ? static_cast<char>(step.cp) : '?';
        pos += step.len;
    }
    return Md5(ascii, "0123456789ABCDEF");
}

std::string Md5Hex(std::string_view bytes) { return Md5(bytes, "0123456789abcdef"); }

std::string Base64Encode(std::string_view bytes) {
    // EVP_EncodeBlock takes an int length: feed it in whole groups of 3.
    constexpr std::size_t kChunk = 3 * 16384;
    std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');  // + its closing NUL
    std::size_t written = 0;
    for (std::size_t pos = 0; pos < bytes.size(); pos += kChunk) {
        const std::size_t n = std::min(kChunk, bytes.size() - pos);
        written += static_cast<std::size_t>(
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + written),
                            reinterpret_cast<const unsigned char*>(bytes.data() + pos), static_cast<int>(n)));
    }
    out.resize(written);
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    // Strict: the standard alphabet in groups of four, "=" padding only at the very
    // end, no white space. EVP_DecodeBlock alone would let stray spaces through and
    // count padding as zero bytes.
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    if (padding == 1 && text.back() != '=') return std::nullopt;
    const std::string_view body = text.substr(0, text.size() - padding);
    if (!std::all_of(body.begin(), body.end(), IsBase64Char)) return std::nullopt;

    constexpr std::size_t kChunk = 4 * 16384;
    std::string out(text.size() / 4 * 3, '\0');
    std::size_t written = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += kChunk) {
        const std::size_t n = std::min(kChunk, text.size() - pos);
        const int len = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data() + written),
                                        reinterpret_cast<const unsigned char*>(text.data() + pos),
                                        static_cast<int>(n));
        if (len < 0) return std::nullopt;
        written += static_cast<std::size_t>(len);
    }
    out.resize(written - padding);  // the padding decoded as zero bytes
    return out;
}

std::string UrlEncode(std::string_view s) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace engine::text
