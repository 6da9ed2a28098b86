#include "core/main/signalende.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// the write end of the pipe of the one installed instance (-1: none)
volatile sig_atomic_t g_schreibende = -1;

constexpr int kSignale[] = {SIGTERM, SIGINT, SIGHUP};

void behandeln(int signal)
{
    const int fd = g_schreibende;
    if (fd < 0)
        return;
    const int alt = errno;
    const unsigned char b = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t n = ::write(fd, &b, 1);
    errno = alt;
}

constexpr int kAnzahl = sizeof(kSignale) / sizeof(kSignale[0]);

// the handlers found at the first installation, restored at the end
struct sigaction g_vorher[kAnzahl];

} // namespace

TSignalEnde::TSignalEnde(QObject* parent) : QObject(parent)
{
}

TSignalEnde::~TSignalEnde()
{
    if (m_installiert && g_schreibende == m_pipe[1]) {
        for (int i = 0; i < kAnzahl; ++i)
            ::sigaction(kSignale[i], &g_vorher[i], nullptr);
        g_schreibende = -1;
    }
    delete m_notifier;
    for (int& fd : m_pipe)
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
}

bool TSignalEnde::Installieren()
{
    if (m_pipe[0] < 0) {
        if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
            m_pipe[0] = m_pipe[1] = -1;
            return false;
        }
        m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &TSignalEnde::lesen);
    }
    g_schreibende = m_pipe[1];
    bool ok = true;
    for (int i = 0; i < kAnzahl; ++i) {
        struct sigaction sa {};
        sa.sa_handler = behandeln;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        ok = ::sigaction(kSignale[i], &sa, m_installiert ? nullptr : &g_vorher[i]) == 0 && ok;
    }
    m_installiert = true;
    return ok;
}

void TSignalEnde::lesen()
{
    unsigned char b = 0;
    while (::read(m_pipe[0], &b, 1) == 1)
        emit Angefordert(b);
}

void TSignalEnde::Modale_Fenster_Abbrechen()
{
    // each cancelled window hides at once, so the next one is the window
    // below it; one that will not go ends the loop
    QWidget* vorher = nullptr;
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (modal == vorher)
            break;
        vorher = modal;
        if (auto* d = qobject_cast<QDialog*>(modal))
            d->done(QDialog::Rejected);
        else
            modal->close();
    }
}
