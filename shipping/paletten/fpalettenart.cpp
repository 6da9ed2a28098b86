#include "shipping/paletten/fpalettenart.h"

#include <QBuffer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/query.h"
#include "platform/text/format.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "shipping/paletten/palettenkonto.h"

using fensterbau::benannt;
using namespace datenzugriff;

namespace {

// the editable columns and their fields; "Bild" is shown beside the list
struct Artspalte {
    const char* feld;
    const char* titel;
    bool zahl;
};
const Artspalte kArtspalten[] = {{"NUMMER", "Laufende\nNummer", true},
                                 {"BEZEICHNUNG", "Ladungsträgerbezeichnung", false},
                                 {"BEZEICHNUNG2", "Bezeichnung\nIntern", false},
                                 {"GEWICHT", "Gewicht", true},
                                 {"LADUNGSTRAEGER_TYP", "Typ:\nS/M/B", false},
                                 {"LADUNGSTRAEGER_LAENGE", "Länge\nin mm", true},
                                 {"LADUNGSTRAEGER_BREITE", "Breite\nin mm", true},
                                 {"LADUNGSTRAEGER_HOEHE", "Höhe\nin mm", true}};
constexpr int kArtspaltenAnzahl = int(std::size(kArtspalten));

void fehler(const QString& routine, const QString& text, const std::exception& e)
{
    if (_dataGlobal)
        _dataGlobal->_Fehlermeldung(routine, text, fehlerText(e), &e);
}

} // namespace

TFPalettenart::TFPalettenart(QWidget* owner) : TFQuorForm_MV(owner), m_ta(new mv::db::Transaction(this))
{
    setObjectName(QStringLiteral("TFPalettenart"));
    setClassName(QStringLiteral("TFPalettenart"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    zDesignCategoryName = QStringLiteral("STANDARD");
    setCaption(QStringLiteral("Ladungsträger"));
    m_ta->setParams(rcParameter());
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Ladungsträger"),
                               QStringLiteral("Erfassen Sie hier die Ladungsträger (Paletten, Behälter und "
                                              "Zusatzpackmittel) mit Gewicht, Maßen und Bild."),
                               40);
    v->addWidget(ip_Kopf);
    auto* knoepfe = new QHBoxLayout;
    btn_Hinzufuegen = fensterbau::knopf(this, "btn_Hinzufuegen", QStringLiteral("Hinzufügen"));
    btn_Loeschen = fensterbau::knopf(this, "btn_Loeschen", QStringLiteral("Löschen"));
    btn_BildHinzufuegen = fensterbau::knopf(this, "btn_BildHinzufuegen", QStringLiteral("Bild hinzufügen"));
    btn_BildEntfernen = fensterbau::knopf(this, "btn_BildEntfernen", QStringLiteral("Bild entfernen"));
    btn_Aktualisieren = fensterbau::knopf(this, "btn_Aktualisieren", QStringLiteral("Aktualisieren"));
    btn_Speichern = fensterbau::knopf(this, "btn_Speichern", QStringLiteral("Speichern"));
    btn_Speichern->setToolTip(QStringLiteral("Neue oder geänderte Daten speichern"));
    for (QPushButton* b : {btn_Hinzufuegen, btn_Loeschen, btn_BildHinzufuegen, btn_BildEntfernen, btn_Aktualisieren,
                           btn_Speichern})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    v->addLayout(knoepfe);
    auto* mitte = new QHBoxLayout;
    grd_Palettenart = benannt(new QTableWidget(0, kArtspaltenAnzahl, this), "grd_Palettenart");
    QStringList titel;
    for (const auto& s : kArtspalten)
        titel << QString::fromUtf8(s.titel);
    grd_Palettenart->setHorizontalHeaderLabels(titel);
    grd_Palettenart->setSelectionBehavior(QAbstractItemView::SelectRows);
    img_Bild = benannt(new QLabel(this), "img_Bild");
    img_Bild->setMinimumSize(160, 160);
    img_Bild->setAlignment(Qt::AlignCenter);
    mitte->addWidget(grd_Palettenart, 1);
    mitte->addWidget(img_Bild);
    v->addLayout(mitte, 1);
    lbl_Typen = benannt(new QLabel(QStringLiteral("Typen:                       S = Behälter                      z.B. "
                                                  "Blechbox.    M = Ladungsträger            z.B: Palette.           B = "
                                                  "Zusatzpackmittel       z.B. Abdeckplatte"),
                                   this),
                        "lbl_Typen");
    v->addWidget(lbl_Typen);

    connect(btn_Hinzufuegen, &QPushButton::clicked, this, [this] { btn_HinzufuegenClick(); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { btn_LoeschenClick(); });
    connect(btn_BildHinzufuegen, &QPushButton::clicked, this, [this] {
        const QString datei = QFileDialog::getOpenFileName(this, QStringLiteral("Bild hinzufügen"), QString(),
                                                           QStringLiteral("Bitmaps (*.bmp);;Bilder (*.bmp *.png *.jpg)"));
        if (!datei.isEmpty())
            _BildLaden(datei);
    });
    connect(btn_BildEntfernen, &QPushButton::clicked, this, [this] { btn_BildEntfernenClick(); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { btn_AktualisierenClick(); });
    connect(grd_Palettenart, &QTableWidget::cellChanged, this, [this](int r, int c) { zelleGeaendert(r, c); });
    connect(grd_Palettenart, &QTableWidget::currentCellChanged, this, [this] { bildZeigen(); });
    btn_AktualisierenClick();
}

TFPalettenart::~TFPalettenart()
{
    transaktionFestschreiben(m_ta);
}

int TFPalettenart::aktuelleNummer() const
{
    const int r = grd_Palettenart->currentRow();
    return r >= 0 && grd_Palettenart->item(r, 0) ? grd_Palettenart->item(r, 0)->text().toInt() : 0;
}

void TFPalettenart::btn_AktualisierenClick()
{
    const int merken = aktuelleNummer();
    m_fuellen = true;
    grd_Palettenart->setRowCount(0);
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        auto q = abfrage(m_ta, QStringLiteral("select pa.NUMMER, pa.BEZEICHNUNG, pa.BEZEICHNUNG2, pa.GEWICHT, "
                                              "pa.LADUNGSTRAEGER_TYP, pa.LADUNGSTRAEGER_LAENGE, pa.LADUNGSTRAEGER_BREITE, "
                                              "pa.LADUNGSTRAEGER_HOEHE from PALETTENART pa order by pa.NUMMER"));
        q->open();
        for (; !q->eof(); q->next()) {
            const int r = grd_Palettenart->rowCount();
            grd_Palettenart->insertRow(r);
            for (int c = 0; c < kArtspaltenAnzahl; ++c) {
                const mv::db::Field& f = q->fieldByName(QLatin1String(kArtspalten[c].feld));
                QString text = f.isNull() ? QString() : f.asString();
                if (!f.isNull() && QLatin1String(kArtspalten[c].feld) == QLatin1String("GEWICHT"))
                    text = mv::text::formatFloat(QStringLiteral("0.00"), f.asDouble());
                auto* item = new QTableWidgetItem(text);
                if (c == 0)
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                grd_Palettenart->setItem(r, c, item);
            }
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        fehler(QStringLiteral("TFPalettenart.btn_AktualisierenClick()"),
               QStringLiteral("Problem beim Laden der Ladungsträger."), e);
    }
    m_fuellen = false;
    for (int r = 0; r < grd_Palettenart->rowCount(); ++r)
        if (merken > 0 && grd_Palettenart->item(r, 0)->text().toInt() == merken)
            grd_Palettenart->setCurrentCell(r, 1);
    bildZeigen();
}

void TFPalettenart::btn_HinzufuegenClick()
{
    int nummer = 0;
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        auto p = prozedur(m_ta, QStringLiteral("PALETTENART_NEXTNUMMER"));
        p->execProc();
        nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        ausfuehren(m_ta, QStringLiteral("insert into PALETTENART (NUMMER, GEWICHT) values (:N, 0)"),
                   {{QStringLiteral("N"), nummer}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        fehler(QStringLiteral("TFPalettenart.btn_HinzufuegenClick()"),
               QStringLiteral("Problem beim Hinzufügen eines Ladungsträgers."), e);
        return;
    }
    btn_AktualisierenClick();
    for (int r = 0; r < grd_Palettenart->rowCount(); ++r)
        if (grd_Palettenart->item(r, 0)->text().toInt() == nummer) {
            grd_Palettenart->setCurrentCell(r, 1);
            grd_Palettenart->editItem(grd_Palettenart->item(r, 1));
        }
}

void TFPalettenart::btn_LoeschenClick()
{
    const int nummer = aktuelleNummer();
    if (nummer <= 0)
        return;
    try {
        if (palettenkonto::_Palettenart_Loeschen(m_ta, nummer))
            btn_AktualisierenClick();
    } catch (const std::exception& e) {
        fehler(QStringLiteral("TFPalettenart.btn_LoeschenClick()"), QStringLiteral("Problem beim Löschen der Palettenart."),
               e);
    }
}

void TFPalettenart::zelleGeaendert(int Zeile, int Spalte)
{
    if (m_fuellen || Spalte <= 0 || Spalte >= kArtspaltenAnzahl || !grd_Palettenart->item(Zeile, 0))
        return;
    const Artspalte& s = kArtspalten[Spalte];
    const QString text = grd_Palettenart->item(Zeile, Spalte)->text().trimmed();
    QVariant wert;
    if (s.zahl && !text.isEmpty()) {
        double d = 0;
        if (!mv::text::tryStrToFloat(text, d)) {
            btn_AktualisierenClick();  // a text that is no number keeps the old value
            return;
        }
        wert = d;
    } else if (!text.isEmpty()) {
        wert = s.feld == QByteArray("LADUNGSTRAEGER_TYP") ? text.left(5) : text.left(50);
    }
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        // the column is one of the list's fixed fields
        ausfuehren(m_ta, QStringLiteral("update PALETTENART set %1 = :W where NUMMER = :N").arg(QLatin1String(s.feld)),
                   {{QStringLiteral("W"), wert}, {QStringLiteral("N"), grd_Palettenart->item(Zeile, 0)->text().toInt()}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        fehler(QStringLiteral("TFPalettenart.Speichern()"), QStringLiteral("Problem beim Speichern des Ladungsträgers."), e);
    }
}

bool TFPalettenart::_BildLaden(const QString& Datei)
{
    const int nummer = aktuelleNummer();
    if (nummer <= 0)
        return false;
    try {
        QImage bild(Datei);
        if (bild.isNull())
            throw std::runtime_error("Die Datei ist kein lesbares Bild.");
        QByteArray daten;
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        bild.save(&puffer, "BMP");
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        ausfuehren(m_ta, QStringLiteral("update PALETTENART set BILD = :B where NUMMER = :N"),
                   {{QStringLiteral("B"), daten}, {QStringLiteral("N"), nummer}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        fehler(QStringLiteral("TFPalettenart._BildLaden()"), QStringLiteral("Problem beim Hinzufügen eines Palettenbildes."),
               e);
        return false;
    }
    bildZeigen();
    return true;
}

void TFPalettenart::btn_BildEntfernenClick()
{
    const int nummer = aktuelleNummer();
    if (nummer <= 0)
        return;
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        ausfuehren(m_ta, QStringLiteral("update PALETTENART set BILD = null where NUMMER = :N"),
                   {{QStringLiteral("N"), nummer}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        fehler(QStringLiteral("TFPalettenart.btn_BildEntfernenClick()"),
               QStringLiteral("Problem beim Entfernen des Palettenbildes."), e);
    }
    bildZeigen();
}

void TFPalettenart::bildZeigen()
{
    img_Bild->clear();
    const int nummer = aktuelleNummer();
    if (nummer <= 0 || !_dataGlobal)
        return;
    const QByteArray daten =
        _dataGlobal->ExecuteScalar(QStringLiteral("select BILD from PALETTENART where NUMMER = :N"), QVariant(),
                                   {{QStringLiteral("N"), nummer}})
            .toByteArray();
    QPixmap bild;
    if (!daten.isEmpty() && bild.loadFromData(daten))
        img_Bild->setPixmap(bild.scaled(img_Bild->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
