// The tab "Grundeinstellungen E-Mail-Versand" of the e-mail settings page:
// the one row of SYSTEM_EMAIL_EINSTELLUNGEN (check interval, start time,
// receipt deletion, default dispatch kind, the dispatch service's limits and
// both views of the central filing folder), made from Haupt.ini with
// "Initialisieren", stored with "Speichern", removed with "Löschen".
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "communication/mail/fenster/femailkonten.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"

namespace {

// The range must be set explicitly: a QSpinBox ends at 99 by default and would cut larger stored
// values down to that when the page is filled.
QSpinBox* zahlFeld(QWidget* eltern, const char* name)
{
    auto* s = new QSpinBox(eltern);
    s->setObjectName(QLatin1String(name));
    s->setRange(0, 999999);
    return s;
}

} // namespace

// Only builds and wires the page. The values, and which fields and buttons are enabled, come from
// _Grundeinstellungen_Lesen, which needs all these widgets to exist.
void TFSystemEinstellungEMailKonten::grundeinstellungenAnlegen()
{
    ta_Grundeinstellungen = datenzugriff::neueTransaktion(this, QStringLiteral("ta_Grundeinstellungen"));
    auto* seite = new QWidget(pc_Seiten);
    seite->setObjectName(QStringLiteral("ts_Grundeinstellungen"));
    pc_Seiten->addTab(seite, QStringLiteral("Grundeinstellungen E-Mail-Versand"));
    auto* v = new QVBoxLayout(seite);

    auto* versand = new QGroupBox(QStringLiteral("Grundeinstellungen E-Mail-Versand"), seite);
    auto* fv = new QFormLayout(versand);
    ed_Pruefintervall = zahlFeld(versand, "ed_Pruefintervall");
    fv->addRow(QStringLiteral("Prüfintervall für neue zu versendene\nE-Mails in Minuten"), ed_Pruefintervall);
    ed_Startzeitpunkt = new QTimeEdit(versand);
    ed_Startzeitpunkt->setObjectName(QStringLiteral("ed_Startzeitpunkt"));
    ed_Startzeitpunkt->setDisplayFormat(QStringLiteral("HH:mm"));
    // A QTimeEdit always holds a time and cannot show "none", so this box carries that state:
    // unticked, an invalid time is handed over on saving.
    chk_Startzeitpunkt = new QCheckBox(versand);
    chk_Startzeitpunkt->setObjectName(QStringLiteral("chk_Startzeitpunkt"));
    auto* zeit = new QHBoxLayout;
    zeit->addWidget(chk_Startzeitpunkt);
    zeit->addWidget(ed_Startzeitpunkt, 1);
    fv->addRow(QStringLiteral("Startzeitpunkt für automatischen\nE-Mail-Versand"), zeit);
    connect(chk_Startzeitpunkt, &QCheckBox::toggled, ed_Startzeitpunkt, &QWidget::setEnabled);
    chk_LesebestLoeschen =
        new QCheckBox(QStringLiteral("Lesebestätigung: Nach Abruf und Zuordnung löschen"), versand);
    chk_LesebestLoeschen->setObjectName(QStringLiteral("chk_LesebestLoeschen"));
    fv->addRow(chk_LesebestLoeschen);
    cbx_VersandArt = new QComboBox(versand);
    cbx_VersandArt->setObjectName(QStringLiteral("cbx_VersandArt"));
    // The empty entry has to stay at index 0, because reading falls back to that index when the
    // stored kind matches no entry. The second argument is the stored letter, the first only the
    // text shown.
    cbx_VersandArt->addItem(QString(), QString());
    cbx_VersandArt->addItem(QStringLiteral("Manuell"), QStringLiteral("M"));
    cbx_VersandArt->addItem(QStringLiteral("Automatisch (Dienst)"), QStringLiteral("A"));
    fv->addRow(QStringLiteral("Standard-Vorgabe Versandart bei Erzeugen von Rechnungen:"), cbx_VersandArt);
    v->addWidget(versand);

    auto* dienst = new QGroupBox(QStringLiteral("Grundeinstellungen Dienst - E-Mail-Versand"), seite);
    auto* fd = new QFormLayout(dienst);
    ed_DienstAnzahlMax = zahlFeld(dienst, "ed_DienstAnzahlMax");
    fd->addRow(QStringLiteral("Maximale Anzahl E-Mails je Versandlauf"), ed_DienstAnzahlMax);
    ed_DienstVersandNach = zahlFeld(dienst, "ed_DienstVersandNach");
    fd->addRow(QStringLiteral("Versand frühestens nach Minuten"), ed_DienstVersandNach);
    v->addWidget(dienst);

    auto* ablage = new QGroupBox(QStringLiteral("Zentraler Ablagepfad für E-Mail-Anhänge / Dokumente"), seite);
    auto* fa = new QFormLayout(ablage);
    // Builds one path row and hands the line edit back through the reference feld, which is how
    // the two member pointers below get set.
    const auto pfadFeld = [&](const char* name, const char* knopf, const QString& titel, QLineEdit*& feld) {
        feld = new QLineEdit(ablage);
        feld->setObjectName(QLatin1String(name));
        auto* waehlen = new QToolButton(ablage);
        waehlen->setObjectName(QLatin1String(knopf));
        waehlen->setText(QStringLiteral("..."));
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(feld, 1);
        zeile->addWidget(waehlen);
        fa->addRow(titel, zeile);
        // The click comes long after this lambda has returned, so the slot captures a copy of the
        // pointer instead of a reference to the locals here.
        QLineEdit* ziel = feld;
        connect(waehlen, &QToolButton::clicked, this, [this, ziel] {
            const QString o = QFileDialog::getExistingDirectory(this, QStringLiteral("Verzeichnis auswählen"),
                                                                QCoreApplication::applicationDirPath());
            // A cancelled dialog returns an empty string; the path already entered then stays.
            if (!o.isEmpty())
                ziel->setText(TEMailKonten::_Mit_Trenner(o));
        });
    };
    pfadFeld("ed_Ablagepfad", "btn_Ablagepfad", QStringLiteral("Ablagepfad (aus Sicht des Clients)"), ed_Ablagepfad);
    pfadFeld("ed_DienstAblagepfad", "btn_DienstAblagepfad", QStringLiteral("Ablagepfad (aus Sicht des Dienstes)"),
             ed_DienstAblagepfad);
    v->addWidget(ablage);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btn_GrundInitialisieren =
        mv::vcl::button(seite, QStringLiteral("btn_GrundInitialisieren"), QStringLiteral("Initialisieren"));
    btn_GrundSpeichern = mv::vcl::button(seite, QStringLiteral("btn_GrundSpeichern"), QStringLiteral("Speichern"));
    btn_GrundLoeschen = mv::vcl::button(seite, QStringLiteral("btn_GrundLoeschen"), QStringLiteral("Löschen"));
    for (QPushButton* b : {btn_GrundInitialisieren, btn_GrundSpeichern, btn_GrundLoeschen})
        knoepfe->addWidget(b);
    v->addLayout(knoepfe);
    v->addStretch();
    // Reads the row again after initialising, so that its number, the fields and the enabled
    // buttons match what is now in the table. Without this, saving would still see the old number
    // and do nothing.
    connect(btn_GrundInitialisieren, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            btn_InitialisierenClick();
            _Grundeinstellungen_Lesen();
        });
    });
    connect(btn_GrundSpeichern, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Grundeinstellungen_Speichern(); }); });
    connect(btn_GrundLoeschen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Grundeinstellungen_Loeschen(); }); });
}

// Fills the page from the row with the lowest NUMMER and remembers that number, which saving and
// deleting use as their key; 0 stands for no row. The values pass through a map, so the widgets
// are filled only after the query is closed.
void TFSystemEinstellungEMailKonten::_Grundeinstellungen_Lesen()
{
    m_grundNummer = 0;
    QVariantMap z;
    try {
        mv::db::Transaction* t = datenzugriff::gebunden(ta_Grundeinstellungen);
        TransaktionsWaechter ta(t, TransaktionsBeginn::Neu);
        auto q = datenzugriff::abfrage(t, QStringLiteral("select first 1 * from SYSTEM_EMAIL_EINSTELLUNGEN order by NUMMER"));
        q->open();
        // Without a row the map stays empty. Looking up a missing key gives an invalid QVariant,
        // which converts to 0, an empty string or an invalid time, so the code below needs no
        // separate branch for an empty table.
        if (!q->eof())
            for (const QString& f : q->fieldNames())
                z.insert(f, q->fieldByName(f).value());
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // The method does not return after the message. If the read failed before any value
        // arrived, the page goes on with the empty map: the fields go blank and are locked, and
        // only "Initialisieren" is enabled.
        _Ergebnis_Zeigen(TErgebnis<>::Fehler(QStringLiteral("Die Grundeinstellungen des E-Mail-Versands konnten nicht "
                                                            "gelesen werden."),
                                             datenzugriff::fehlerText(e)),
                         QStringLiteral("TFSystemEinstellungEMailKonten._Grundeinstellungen_Lesen()"));
    }
    m_grundNummer = z.value(QStringLiteral("NUMMER")).toInt();
    ed_Pruefintervall->setValue(z.value(QStringLiteral("PRUEFINTERVALL")).toInt());
    const QTime start = z.value(QStringLiteral("STARTZEITPUNKT")).toTime();
    // A null start time converts to an invalid QTime, which leaves the box unticked and shows
    // 00:00 as a mere placeholder.
    chk_Startzeitpunkt->setChecked(start.isValid());
    // Set directly as well, because toggled is emitted only when the box really changes; a reload
    // with the same state would not reach the connected slot.
    ed_Startzeitpunkt->setEnabled(start.isValid());
    ed_Startzeitpunkt->setTime(start.isValid() ? start : QTime(0, 0));
    chk_LesebestLoeschen->setChecked(z.value(QStringLiteral("LESEBEST_NACH_ABRUF_LOESCHEN")).toString() == QLatin1String("J"));
    // Trimmed so that a value padded with blanks, such as "A ", still finds the entry "A".
    // findData returns -1 for an unknown kind, and the next line turns that into the empty entry.
    const int art = cbx_VersandArt->findData(z.value(QStringLiteral("VERSAND_ART")).toString().trimmed());
    cbx_VersandArt->setCurrentIndex(art < 0 ? 0 : art);
    ed_DienstAnzahlMax->setValue(z.value(QStringLiteral("DIENST_ANZAHL_EMAILS_MAX")).toInt());
    ed_DienstVersandNach->setValue(z.value(QStringLiteral("DIENST_VERSAND_NACH_MIN")).toInt());
    ed_Ablagepfad->setText(z.value(QStringLiteral("ZENTRALER_ABLAGEPFAD")).toString());
    ed_DienstAblagepfad->setText(z.value(QStringLiteral("DIENST_ZENTRALER_ABLAGEPFAD")).toString());
    // "Initialisieren" only without a row, "Speichern" and "Löschen" only with one
    const bool da = m_grundNummer > 0;
    btn_GrundInitialisieren->setEnabled(!da);
    btn_GrundSpeichern->setEnabled(da);
    btn_GrundLoeschen->setEnabled(da);
    // Without a row there is nothing to save into, so the fields are locked too. The list type is
    // written out because the widget classes differ and could not be deduced as one type. The time
    // field is left out, as it depends on a second condition.
    for (QWidget* w : std::initializer_list<QWidget*>{ed_Pruefintervall, chk_Startzeitpunkt, chk_LesebestLoeschen,
                                                     cbx_VersandArt, ed_DienstAnzahlMax, ed_DienstVersandNach,
                                                     ed_Ablagepfad, ed_DienstAblagepfad})
        w->setEnabled(da);
    // Has the last word over the earlier setting: the time can be edited only when a row exists
    // and it has a start time. Ticking the box later enables the field through its connection.
    ed_Startzeitpunkt->setEnabled(da && start.isValid());
}

bool TFSystemEinstellungEMailKonten::_Grundeinstellungen_Speichern()
{
    // No row counts as success, so a caller is not held up by a page that has nothing to save.
    if (m_grundNummer <= 0)
        return true;
    // Hands over all fields at once, together with the number from the last read. The dispatch
    // kind is the letter behind the entry, "M", "A" or empty, not the text shown.
    const TErgebnis<> r = m_dienst->_Grundeinstellungen_Speichern(
        {.Nummer = m_grundNummer,
         .Pruefintervall = ed_Pruefintervall->value(),
         .Startzeitpunkt = chk_Startzeitpunkt->isChecked() ? ed_Startzeitpunkt->time() : QTime(),
         .LesebestLoeschen = chk_LesebestLoeschen->isChecked(),
         .VersandArt = cbx_VersandArt->currentData().toString(),
         .DienstAnzahlMax = ed_DienstAnzahlMax->value(),
         .DienstVersandNachMin = ed_DienstVersandNach->value(),
         .Ablagepfad = ed_Ablagepfad->text(),
         .DienstAblagepfad = ed_DienstAblagepfad->text()});
    // The result is kept before the page is read again, so the return value speaks of the saving
    // alone. The reread replaces the entries with the stored values, even after a failed save,
    // when the typed changes are lost from the page.
    const bool ok = _Ergebnis_Zeigen(r, QStringLiteral("TFSystemEinstellungEMailKonten._Grundeinstellungen_Speichern()"));
    _Grundeinstellungen_Lesen();
    return ok;
}

void TFSystemEinstellungEMailKonten::_Grundeinstellungen_Loeschen()
{
    if (m_grundNummer <= 0)
        return;
    // Any answer other than yes, including closing the dialog, leaves the row and the page
    // untouched.
    if (mv::vcl::messageDlg(QStringLiteral("Achtung:\r\nOhne Grundeinstellungen funktioniert der E-Mailversand nicht.\r\n"
                                           "Bitte legen Sie umgehend neue Grundeinstellungen fest.\r\n\r\n"
                                           "Möchten Sie den Vorgang fortsetzen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    const TErgebnis<> r = m_dienst->_Grundeinstellungen_Loeschen(m_grundNummer);
    _Ergebnis_Zeigen(r, QStringLiteral("TFSystemEinstellungEMailKonten._Grundeinstellungen_Loeschen()"));
    // Brings the page in line with the table: if no row is left, the fields are locked and
    // "Initialisieren" becomes available; if another row exists, the one with the lowest number
    // appears instead. After a failed deletion the old row is shown again.
    _Grundeinstellungen_Lesen();
}
