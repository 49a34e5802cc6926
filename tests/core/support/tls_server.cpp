/*
 * Runs an HTTPS endpoint inside the test process. The constructor prepares the key, certificate,
 * TLS context and wake pipe before it starts the accept thread, which uses them. That thread
 * finishes with one connection before taking the next: handshake, request, handler's reply. The
 * handshake count and the request list are shared with the test's thread, so both sides touch them
 * under mutex_. The destructor writes to the wake pipe and joins the thread.
 */
#include "support/tls_server.h"

#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

namespace test_support {
namespace {

// The free function is part of the type, so the deleter holds no state and an empty pointer filled
// later by reset() already knows how to free its object.
template <typename T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Freer<X509, X509_free>>;
using ContextPtr = std::unique_ptr<SSL_CTX, Freer<SSL_CTX, SSL_CTX_free>>;
using SslPtr = std::unique_ptr<SSL, Freer<SSL, SSL_free>>;
using BioPtr = std::unique_ptr<BIO, Freer<BIO, BIO_free_all>>;

void Require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("TLS test server: ") + what);
}

// A P-256 key and a certificate for 127.0.0.1 signed by that key.
CertPtr SelfSignedCertificate(EVP_PKEY* key) {
    CertPtr cert(X509_new());
    Require(cert != nullptr, "X509_new");
    // X.509 versions count from zero: 2 means v3, the version that may carry the extensions added
    // below.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Offsets are seconds from now. Starting an hour back keeps the certificate valid for a clock
    // that runs slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
    const std::pair<int, const char*> extensions[] = {
        {NID_subject_alt_name, "IP:127.0.0.1"},
        {NID_basic_constraints, "critical,CA:TRUE"},
        {NID_key_usage, "critical,digitalSignature,keyCertSign"},
    };
    for (const auto& [nid, value] : extensions) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        Require(extension != nullptr, "extension");
        // X509_add_ext stores its own copy, so the extension made here must still be freed; -1
        // appends it.
        X509_add_ext(cert.get(), extension, -1);
        X509_EXTENSION_free(extension);
    }
    // Signing comes last because the signature covers every field set above. Success returns the
    // signature's size, hence the test for more than 0.
    Require(X509_sign(cert.get(), key, EVP_sha256()) > 0, "X509_sign");
    return cert;
}

std::string Pem(X509* cert) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    Require(PEM_write_bio_X509(bio.get(), cert) == 1, "PEM_write_bio_X509");
    char* data = nullptr;
    // data points into the BIO's own memory and has no terminator, so the text is copied by size
    // before bio is freed.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

// An empty body succeeds without calling SSL_write, whose result of 0 would count as a failure.
bool SslWriteAll(SSL* ssl, std::string_view bytes) {
    while (!bytes.empty()) {
        const int sent = SSL_write(ssl, bytes.data(), static_cast<int>(bytes.size()));
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

}  // namespace

struct TlsServer::Tls {
    KeyPtr key;
    CertPtr cert;
    ContextPtr context;
};

// Members are initialised in the header's order: port_ gets its 0 before ListenOnLoopback receives
// it. Declared after listener_, port_ would be reset to 0 afterwards.
TlsServer::TlsServer(HttpServer::Handler handler)
    : handler_(std::move(handler)), tls_(std::make_unique<Tls>()), listener_(ListenOnLoopback(port_)) {
    tls_->key.reset(EVP_EC_gen("P-256"));
    Require(tls_->key != nullptr, "EVP_EC_gen");
    tls_->cert = SelfSignedCertificate(tls_->key.get());
    certificatePem_ = Pem(tls_->cert.get());
    tls_->context.reset(SSL_CTX_new(TLS_server_method()));
    Require(tls_->context != nullptr, "SSL_CTX_new");
    Require(SSL_CTX_use_certificate(tls_->context.get(), tls_->cert.get()) == 1, "use_certificate");
    Require(SSL_CTX_use_PrivateKey(tls_->context.get(), tls_->key.get()) == 1, "use_PrivateKey");
    int wake[2];
    Require(pipe2(wake, O_CLOEXEC) == 0, "pipe");
    wakeRead_ = platform::UniqueFd(wake[0]);
    wakeWrite_ = platform::UniqueFd(wake[1]);
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

// The join also waits for a connection still being served, so no member is destroyed while the
// thread uses it.
TlsServer::~TlsServer() {
    (void)!write(wakeWrite_.get(), "x", 1);
    acceptThread_.join();
}

std::string TlsServer::Url(std::string_view path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int TlsServer::Handshakes() const {
    std::lock_guard lock(mutex_);
    return handshakes_;
}

std::vector<RecordedRequest> TlsServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void TlsServer::AcceptLoop() {
    while (std::optional<platform::UniqueFd> client = AcceptNext(listener_, wakeRead_)) {
        // A client that stops in the middle cannot hold the one serving thread for long.
        timeval limit{5, 0};
        setsockopt(client->get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        setsockopt(client->get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        Serve(client->get());
    }
}

// The caller keeps ownership of fd: SSL_set_fd does not make SSL_free close it.
void TlsServer::Serve(int fd) {
    SslPtr ssl(SSL_new(tls_->context.get()));
    if (!ssl || SSL_set_fd(ssl.get(), fd) != 1) return;
    if (SSL_accept(ssl.get()) != 1) {
        ERR_clear_error();  // the client refused us: what the tests look for
        return;
    }
    {
        std::lock_guard lock(mutex_);
        ++handshakes_;
    }
    std::string buffer;
    const auto readMore = [&](std::string& into) {
        char chunk[16 * 1024];
        const int got = SSL_read(ssl.get(), chunk, sizeof chunk);
        // End of stream, an error and the receive timeout all end up here as "no more data".
        if (got <= 0) return false;
        into.append(chunk, static_cast<std::size_t>(got));
        return true;
    };
    while (auto request = ReadRequest(buffer, readMore)) {
        {
            std::lock_guard lock(mutex_);
            // Recorded before the handler runs, so a client holding its reply finds its request in
            // Requests(). The lock is released first, so a handler may call Requests() itself.
            requests_.push_back(*request);
        }
        ScriptedReply reply = handler_(*request);
        reply.close = true;  // one exchange per connection: the one thread is free for the next
        if (!SslWriteAll(ssl.get(), ReplyHead(reply)) ||
            (request->Method() != "HEAD" && !SslWriteAll(ssl.get(), reply.body))) {
            break;
        }
        if (EndsConnection(*request, reply)) break;
    }
    SSL_shutdown(ssl.get());
    // OpenSSL's error queue belongs to the thread, which goes on to serve the next client.
    ERR_clear_error();
}

}  // namespace test_support
