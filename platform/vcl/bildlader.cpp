#include "platform/vcl/bildlader.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QPointer>
#include <QThreadPool>

#include "platform/vcl/bild.h"

namespace mv::vcl {

namespace {
// rows whose pictures are kept; beyond, the kept ones are drawn anew when
// asked for again
constexpr qsizetype kGemerkteZeilen = 200;
} // namespace

// the loader as the worker's answer finds it: gone once the loader is
struct BildLader::Verbindung {
    QPointer<BildLader> lader;
};

BildLader::BildLader(QObject* parent) : QObject(parent), m_verbindung(std::make_shared<Verbindung>())
{
    m_verbindung->lader = this;
}

BildLader::~BildLader()
{
    m_verbindung->lader = nullptr;
}

bool BildLader::bild(const QVariant& Zeile, const QByteArray& Daten, QImage& Bild)
{
    if (Daten.isEmpty()) {
        Bild = QImage();
        return true;
    }
    Auftrag a{Zeile, Daten, QCryptographicHash::hash(Daten, QCryptographicHash::Sha1)};
    const auto it = m_bilder.constFind(Zeile.toString());
    if (it != m_bilder.cend() && it->pruefsumme == a.pruefsumme) {
        Bild = it->bild;
        return true;
    }
    if (m_laeuft)
        m_naechster = std::make_unique<Auftrag>(std::move(a));
    else
        starten(std::move(a));
    return false;
}

void BildLader::starten(Auftrag a)
{
    m_laeuft = true;
    QThreadPool::globalInstance()->start([v = m_verbindung, a = std::move(a)] {
        const QImage bild = bildAusDaten(a.daten);
        // back on the thread of the window
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [v, a, bild] {
                if (BildLader* l = v->lader)
                    l->fertig(a, bild);
            },
            Qt::QueuedConnection);
    });
}

void BildLader::fertig(const Auftrag& a, const QImage& ergebnis)
{
    m_laeuft = false;
    ++m_gezeichnet;
    if (m_bilder.size() >= kGemerkteZeilen)
        m_bilder.clear();
    m_bilder.insert(a.zeile.toString(), Gezeichnet{a.pruefsumme, ergebnis});
    // the window may ask for its current row in its answer
    emit bereit(a.zeile, ergebnis);
    if (!m_naechster || m_laeuft)
        return;
    const std::unique_ptr<Auftrag> n = std::move(m_naechster);
    QImage fertiges;
    if (bild(n->zeile, n->daten, fertiges))
        emit bereit(n->zeile, fertiges);
}

} // namespace mv::vcl
