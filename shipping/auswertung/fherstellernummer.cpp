#include "shipping/auswertung/fherstellernummer.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "platform/richtext/rtf.h"
#include "platform/vcl/waitcursor.h"
#include "shipping/daten/datalieferscheinkunde.h"
#include "platform/text/format.h"

using fensterbau::benannt;

namespace {

// the grid's columns and the LIEFPOS field each shows
struct Herstellerspalte {
    const char* feld;
    const char* titel;
};
const Herstellerspalte kHerstellerspalten[] = {
    {"LIEFERSCHEINNR", "Lieferschein\nLief.-Nr. *"}, {"LIEFERSCHEINPOS", "Lieferschein\nLief.-Pos."},
    {"AUFTRAGNR", "Auftrag\nAuf-Nr. *"},             {"POS", "Auftrag\nAuf-Pos. *"},
    {"BESTPOS", "Best.-Pos."},                       {"LMENGE", "Liefermenge"},
    {"MEHNR", "ME"},                                 {"ARTIKELNR", "Artikel\nArtikel-Nr. *"},
    {"ARTIKELBEZEICHNUNG", "Artikel\nBezeichnung"},  {"HN_START", "Herstellernummer\nStart"},
    {"HN_ENDE", "Herstellernummer\nEnde"}};

} // namespace

TFHerstellerNummer::TFHerstellerNummer(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFHerstellerNummer"));
    setClassName(QStringLiteral("TFHerstellerNummer"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    zDesignCategoryName = QStringLiteral("STANDARD");
    setCaption(QStringLiteral("Herstellernummer-Suche"));
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Herstellernummer-Suche"),
                               QStringLiteral("Geben Sie die Bestandteile der Herstellernummer in die Suchfelder ein und "
                                              "starten Sie die Suche mit \"Aktualisieren\". Über die mit \"*\" "
                                              "gekennzeichneten Spaltentitel öffnen Sie Lieferschein, Auftrag oder Artikel."),
                               40);
    v->addWidget(ip_Kopf);
    auto* zeile = new QHBoxLayout;
    edt_AuftragNr = benannt(new QLineEdit(this), "edt_AuftragNr");
    edt_LfdNr = benannt(new QLineEdit(this), "edt_LfdNr");
    btn_Aktualisieren = fensterbau::knopf(this, "btn_Aktualisieren", QStringLiteral("Aktualisieren"));
    btn_Speichern = fensterbau::knopf(this, "btn_Speichern", QStringLiteral("Speichern"));
    btn_Speichern->setToolTip(QStringLiteral("Neue oder geänderte Daten speichern"));
    zeile->addWidget(new QLabel(QStringLiteral("Auftragsnummer"), this));
    zeile->addWidget(edt_AuftragNr);
    zeile->addWidget(new QLabel(QStringLiteral("Laufende Herstellernummer"), this));
    zeile->addWidget(edt_LfdNr);
    zeile->addWidget(btn_Aktualisieren);
    zeile->addWidget(btn_Speichern);
    zeile->addStretch();
    v->addLayout(zeile);
    auto* unten = new QHBoxLayout;
    grd_Positionen = benannt(new QTableWidget(0, int(std::size(kHerstellerspalten)), this), "grd_Positionen");
    QStringList titel;
    for (const auto& s : kHerstellerspalten)
        titel << QString::fromUtf8(s.titel);
    grd_Positionen->setHorizontalHeaderLabels(titel);
    grd_Positionen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Positionen->setSelectionBehavior(QAbstractItemView::SelectRows);
    re_Bezeichnung = benannt(new QTextEdit(this), "re_Bezeichnung");
    re_Bezeichnung->setReadOnly(true);
    unten->addWidget(grd_Positionen, 3);
    unten->addWidget(re_Bezeichnung, 1);
    v->addLayout(unten, 1);

    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { btn_AktualisierenClick(); });
    for (QLineEdit* e : {edt_AuftragNr, edt_LfdNr})
        connect(e, &QLineEdit::returnPressed, this, [this] { btn_AktualisierenClick(); });
    connect(grd_Positionen->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) { Titelklick(s); });
    connect(grd_Positionen, &QTableWidget::currentCellChanged, this, [this] { bezeichnungZeigen(); });
}

TFHerstellerNummer::~TFHerstellerNummer() = default;

void TFHerstellerNummer::btn_AktualisierenClick()
{
    QList<QVariantMap> zeilen;
    if (!_Ergebnis_Zeigen(
            _DataLieferscheinKunde()->_Herstellernummer_Suchen(edt_AuftragNr->text(), edt_LfdNr->text(), zeilen),
            QStringLiteral("TFHerstellerNummer.btn_AktualisierenClick()")))
        return;
    m_zeilen = zeilen;
    grd_Positionen->setRowCount(0);
    for (const QVariantMap& z : m_zeilen) {
        const int r = grd_Positionen->rowCount();
        grd_Positionen->insertRow(r);
        for (int c = 0; c < int(std::size(kHerstellerspalten)); ++c) {
            const QVariant w = z.value(QLatin1String(kHerstellerspalten[c].feld));
            const QString text = QLatin1String(kHerstellerspalten[c].feld) == QLatin1String("LMENGE")
                                     ? mv::text::formatFloat(QStringLiteral("0.00"), w.toDouble())
                                     : w.toString();
            grd_Positionen->setItem(r, c, new QTableWidgetItem(text));
        }
    }
    if (!m_zeilen.isEmpty())
        grd_Positionen->setCurrentCell(0, 0);
    bezeichnungZeigen();
}

void TFHerstellerNummer::bezeichnungZeigen()
{
    const int r = grd_Positionen->currentRow();
    re_Bezeichnung->clear();
    if (r >= 0 && r < m_zeilen.size())
        mv::richtext::setRtf(re_Bezeichnung->document(), m_zeilen.at(r).value(QStringLiteral("ARTIKELBEZ")).toString());
}

void TFHerstellerNummer::Titelklick(int Spalte)
{
    const int r = grd_Positionen->currentRow();
    if (r < 0 || r >= m_zeilen.size() || Spalte < 0 || Spalte >= int(std::size(kHerstellerspalten)))
        return;
    const QVariantMap& z = m_zeilen.at(r);
    const QString feld = QString::fromLatin1(kHerstellerspalten[Spalte].feld).trimmed().toUpper();
    mv::vcl::WaitCursor warten;
    if (feld == QLatin1String("AUFTRAGNR") || feld == QLatin1String("POS")) {
        Formular_Schluessel_2 = feld == QLatin1String("POS") ? z.value(QStringLiteral("POS")).toString() : QString();
        _Auftrag_Oeffnen(z.value(QStringLiteral("AUFTRAGNR")).toInt());
    } else if (feld == QLatin1String("ARTIKELNR")) {
        _Artikel_Oeffnen(z.value(QStringLiteral("ARTIKELNR")).toString(), -1, -1);
    } else if (feld == QLatin1String("LIEFERSCHEINNR")) {
        _Lieferschein_Oeffnen(z.value(QStringLiteral("LIEFERSCHEINNR")).toInt());
    }
    Formular_Schluessel.clear();
    Formular_Schluessel_2.clear();
}
