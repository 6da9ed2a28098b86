#pragma once
// Pictures of a list's rows drawn away from the window: the stored bytes of
// a row's picture become an image on a worker thread (an enhanced metafile
// goes through its converter, which may take seconds), and the image is
// kept per row, so that moving through the list never waits for a picture
// and a picture is drawn once while its bytes stay the same.
//
//   m_bilder = new mv::vcl::BildLader(this);
//   connect(m_bilder, &mv::vcl::BildLader::bereit, this, [this](const QVariant& zeile, const QImage& bild) {
//       if (zeile == aktuelleZeile()) zeigen(bild);
//   });
//   QImage bild;
//   if (m_bilder->bild(nummer, daten, bild)) zeigen(bild);  // else: `bereit` follows
//
// One picture is drawn at a time; asked for another row meanwhile, the
// loader draws the last one asked for next (rows passed over are not drawn).
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QVariant>
#include <memory>

namespace mv::vcl {

class BildLader : public QObject {
    Q_OBJECT
public:
    explicit BildLader(QObject* parent = nullptr);
    ~BildLader() override;

    // The picture of the row's bytes into `Bild` when it was drawn before
    // from the same bytes (empty bytes: a null image at once); otherwise
    // false, the drawing is started and `bereit` tells its image.
    bool bild(const QVariant& Zeile, const QByteArray& Daten, QImage& Bild);
    // the pictures drawn so far (their bytes stayed the same or not)
    int gezeichnet() const { return m_gezeichnet; }

signals:
    // the image of the row's bytes (null when they are no readable picture)
    void bereit(const QVariant& Zeile, const QImage& Bild);

private:
    struct Gezeichnet {
        QByteArray pruefsumme;
        QImage bild;
    };
    struct Auftrag {
        QVariant zeile;
        QByteArray daten, pruefsumme;
    };
    struct Verbindung;
    void starten(Auftrag a);
    void fertig(const Auftrag& a, const QImage& ergebnis);

    QHash<QString, Gezeichnet> m_bilder;
    // the row being drawn, and the last one asked for meanwhile
    bool m_laeuft = false;
    std::unique_ptr<Auftrag> m_naechster;
    // reaches this loader from the worker while it lives
    std::shared_ptr<Verbindung> m_verbindung;
    int m_gezeichnet = 0;
};

} // namespace mv::vcl
