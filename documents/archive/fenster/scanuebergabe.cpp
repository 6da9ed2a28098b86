/*
 * Collects rows of identifier/value pairs in a window and sends the ticked ones to the ScanSnap
 * companion through a TDMSIndexDaten. Scan_Uebergabe drives this: it has the TDM_ExtendedSideBar
 * module open the window, finds it again through Offen() and appends the rows. The rows live in
 * m_zeilen and the tree is redrawn from them, so a top-level item's position equals its index in
 * m_zeilen. A tick in the tree is written back by that index, and sending reads m_zeilen rather
 * than the tree. Nach_Ablage stands apart and hands a filed document to the archive module.
 */
#include "documents/archive/fenster/scanuebergabe.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/archive/daten/indexdaten.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

namespace {

// The QPointer turns null by itself when the window is destroyed, so Offen() cannot return a
// dangling pointer.
QPointer<TFDokIndex_ScanSnap>& offenesFenster()
{
    static QPointer<TFDokIndex_ScanSnap> f;
    return f;
}

} // namespace

TFDokIndex_ScanSnap::TFDokIndex_ScanSnap(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FDokIndex_ScanSnap"));
    setWindowTitle(QStringLiteral("... Übergabe an Dokumentenarchivierung (ScanSnap)"));
    // Registered in the constructor, because the window is made by class name and Scan_Uebergabe
    // finds it afterwards through Offen().
    offenesFenster() = this;
    auto* l = new QVBoxLayout(this);
    l->addWidget(fensterbau::kopf(
        this, QStringLiteral("Indexierung eines Dokuments"),
        QStringLiteral("Übernahme von Indexwerten und Verschlagwortung von Dokumente. Prüfen Sie zunächst die "
                       "bereitgestellten Werte. Bestimmte Werte können von der Übernahme zur Verschlagwortung "
                       "ausgenommen werden. Optional können Sie unter Verschlagwortung zusätzliche Schlüsselwörter "
                       "angeben. Wählen Sie anschließend das zu indexierende Dokument in ZE-DUD (ScanSnap) und übergeben "
                       "mit \"Senden & Schließen\" die Indexdaten."),
        70));
    l->addWidget(new QLabel(QStringLiteral("Dokumenten- und Indexdaten"), this));
    grd_Index = fensterbau::benannt(new QTreeWidget(this), "grd_Index");
    grd_Index->setHeaderLabels({QStringLiteral("Auswahl"), QStringLiteral("Position"), QStringLiteral("Name"),
                                QStringLiteral("Werte")});
    grd_Index->setRootIsDecorated(false);
    l->addWidget(grd_Index, 2);
    l->addWidget(new QLabel(QStringLiteral("Zusätzliche Verschlagwortung"), this));
    mem_KeyWords = fensterbau::benannt(new QPlainTextEdit(this), "mem_KeyWords");
    l->addWidget(mem_KeyWords, 1);
    l->addWidget(new QLabel(QStringLiteral("Hinweis:\nKomma und Semikolon gelten als Trennzeichen."), this));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    // Qt reads a single ampersand as the mark of a shortcut key; the doubled one shows as one "&".
    btn_Senden = mv::vcl::button(this, QStringLiteral("btn_Senden"), QStringLiteral("Senden && Schließen"));
    knoepfe->addWidget(btn_Abbrechen);
    knoepfe->addWidget(btn_Senden);
    l->addLayout(knoepfe);
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { close(); });
    connect(btn_Senden, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            // A failed send leaves the window open, so the rows and ticks are still there for
            // another try.
            if (_Indexdaten_Senden())
                close();
        });
    });
    // the choice of a row; read-only rows keep theirs
    connect(grd_Index, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int spalte) {
        const int i = grd_Index->indexOfTopLevelItem(item);
        // itemChanged fires for changes in every column, but the check box sits in column 0. An
        // item that is not at top level gives index -1.
        if (spalte != 0 || i < 0 || i >= m_zeilen.size())
            return;
        if (m_zeilen[i].READ_ONLY) {
            // Putting the old tick back is itself an item change; without the blocker it would
            // call this handler again.
            const QSignalBlocker sperre(grd_Index);
            item->setCheckState(0, m_zeilen[i].Select ? Qt::Checked : Qt::Unchecked);
            return;
        }
        m_zeilen[i].Select = item->checkState(0) == Qt::Checked;
    });
}

TFDokIndex_ScanSnap::~TFDokIndex_ScanSnap()
{
    // Another window may have registered itself since; its entry must survive the end of this one.
    if (offenesFenster() == this)
        offenesFenster() = nullptr;
}

TFDokIndex_ScanSnap* TFDokIndex_ScanSnap::Offen()
{
    return offenesFenster();
}

void TFDokIndex_ScanSnap::_Indexdaten_Hinzufuegen(const QString& Art, bool Ausgewaehlt, bool NurLesen, int Position,
                                                  const QString& Name, const QStringList& Bezeichner,
                                                  const QStringList& Werte)
{
    TScanIndexZeile z;
    z.DATEN_TYP = Art.trimmed().toUpper();
    z.Select = Ausgewaehlt;
    z.READ_ONLY = NurLesen;
    z.POSITION = QString::number(Position);
    z.NAME = Name;
    // Identifiers and values are both cut to the first five, so BEZEICHNER[i] still belongs to
    // WORT[i].
    z.BEZEICHNER = Bezeichner.mid(0, 5);
    z.WORT = Werte.mid(0, 5);
    // The first value is taken even when blank, later ones only when they hold text: "A", "", "C"
    // gives "A | C". WORT keeps the blank entry, so the pairing by index is not shifted.
    z.WORT_LISTE = z.WORT.value(0);
    for (qsizetype i = 1; i < z.WORT.size(); ++i)
        if (!z.WORT[i].trimmed().isEmpty())
            z.WORT_LISTE += QStringLiteral(" | ") + z.WORT[i];
    // Handing the same rows to an open window again adds nothing, and the earlier row keeps its
    // tick. Identifiers and kind are not compared.
    for (const TScanIndexZeile& v : std::as_const(m_zeilen))
        if (v.NAME.compare(z.NAME, Qt::CaseInsensitive) == 0 && v.WORT_LISTE.compare(z.WORT_LISTE, Qt::CaseInsensitive) == 0)
            return;
    m_zeilen << z;
    zeigen();
}

void TFDokIndex_ScanSnap::zeigen()
{
    // Setting the check states below would otherwise run the itemChanged handler for rows the user
    // has not touched.
    const QSignalBlocker sperre(grd_Index);
    grd_Index->clear();
    for (const TScanIndexZeile& z : std::as_const(m_zeilen)) {
        auto* item = new QTreeWidgetItem(grd_Index, {QString(), z.POSITION, z.NAME, z.WORT_LISTE});
        item->setCheckState(0, z.Select ? Qt::Checked : Qt::Unchecked);
        const QColor farbe = z.READ_ONLY ? QColor(Qt::gray) : QColor(48, 97, 146);
        for (int s = 1; s < 4; ++s)
            item->setForeground(s, farbe);
    }
    if (grd_Index->topLevelItemCount() > 0)
        grd_Index->setCurrentItem(grd_Index->topLevelItem(0));
}

bool TFDokIndex_ScanSnap::_Indexdaten_Senden()
{
    // The date filled in is kept in the member, so a second try sends the same day. A given date
    // has to be in the form dd.MM.yyyy, as it is parsed that way below.
    if (DatumText.trimmed().isEmpty())
        DatumText = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    TDMSIndexDaten x(this);
    if (DM_DMS)
        x.IniDatei = DM_DMS->IniDatei;
    x.Erstellt_Von_Name = ErstelltVon;
    // the general class: the companion files the scan as such
    int allgemein = -1;
    if (DM_DMS) {
        // A failed class lookup ends the send before anything goes out.
        const TErgebnis<int> klasse = DM_DMS->_Get_DokKlasseNr_ByName(QStringLiteral("ALLGEMEIN"));
        if (!_Ergebnis_Zeigen(klasse, QStringLiteral("TDM_DMS")))
            return false;
        allgemein = *klasse;
    }
    // Class 1 stands in when there is no archive module or the lookup gives no positive number: 12
    // stays 12, while 0 and -1 become 1.
    x.Dokument_Typ_Nr = allgemein > 0 ? allgemein : 1;
    x.Gruppe_Nr = GruppenNr;
    x.Gruppe_Nr_Text = GruppenText;
    x.Vorgang_ID = -1;
    x.Zeitwert = QDateTime(QDate::fromString(DatumText.trimmed(), QStringLiteral("dd.MM.yyyy")), QTime(0, 0));
    x.AutoArchivierung = false;
    // value(i) gives an empty text when a row has fewer values than identifiers, where operator[]
    // would run past the end.
    for (const TScanIndexZeile& z : std::as_const(m_zeilen))
        if (z.Select)
            for (qsizetype i = 0; i < z.BEZEICHNER.size(); ++i)
                x._IndexGruppe_Hinzufuegen(z.BEZEICHNER[i], z.WORT.value(i));
    const TErgebnis<> r = x._An_ScanSnap_Senden();
    if (!r)
        mv::vcl::messageDlg(r.Meldung(), mv::vcl::MsgType::Information, mv::vcl::mbOK);
    return r.ok();
}

TDM_ExtendedSideBar::TDM_ExtendedSideBar(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DM_ExtendedSideBar"));
}

void TDM_ExtendedSideBar::_ScanSnap_Uebergabe_Oeffnen(int GruppenNr, const QString& Datum, const QString& BelegNr,
                                                      const QString& GruppenText)
{
    // An open window keeps the group, date and texts it was opened with; Scan_Uebergabe then just
    // adds its rows.
    if (TFDokIndex_ScanSnap::Offen())
        return;
    auto* f = qobject_cast<TFDokIndex_ScanSnap*>(Formularregister().erzeugen(QStringLiteral("TFDokIndex_ScanSnap"), nullptr));
    if (!f)
        return;
    f->ErstelltVon = Anmeldename;
    f->GruppenNr = GruppenNr;
    f->GruppenText = GruppenText;
    f->VorgangId = -1;
    f->DatumText = Datum;
    f->BelegNr = BelegNr;
    f->show();
}

bool TArchivuebergabe::Scan_Uebergabe(int Gruppe, const QString& Datum, const QString& BelegNr,
                                      const QString& GruppenText, const QList<TArchivIndexZeile>& Zeilen)
{
    auto* leiste = qobject_cast<TDM_ExtendedSideBar*>(_Bereichsmodul_Fuer_Befehl(QStringLiteral("TDM_ExtendedSideBar")));
    if (!leiste)
        return false;
    leiste->_ScanSnap_Uebergabe_Oeffnen(Gruppe, Datum, BelegNr, GruppenText);
    // The opener returns nothing, so success shows in whether a window is registered now.
    TFDokIndex_ScanSnap* fenster = TFDokIndex_ScanSnap::Offen();
    if (!fenster)
        return false;
    for (const TArchivIndexZeile& z : Zeilen) {
        QStringList namen, werte;
        // The pairs are split into two lists of equal length, which _Indexdaten_Hinzufuegen
        // matches up again by index.
        for (const auto& [name, wert] : z.Paare) {
            namen << name;
            werte << wert;
        }
        fenster->_Indexdaten_Hinzufuegen(z.Art, z.Vorgewaehlt, z.NurLesen, z.Position, z.Name, namen, werte);
    }
    fenster->show();
    return true;
}

TErgebnis<> TArchivuebergabe::Nach_Ablage(const QString& Ticket, const QString& Datei, int Klasse,
                                          const QString& Satz, int Gruppe, const QString& Felder, const QString& Werte)
{
    if (auto* dms = qobject_cast<TDM_DMS*>(_Bereichsmodul(QStringLiteral("TDM_DMS"))))
        return dms->_RPD_AfterDokToDMS(Ticket, Datei, Klasse, Satz, -1, Gruppe, QString(), Felder, Werte);
    return {};
}
