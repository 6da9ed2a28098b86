/*
 * Lists the quotations that contain one article and leads on to its pre-calculation article and
 * its external calculation file. _Laden starts everything: it binds the host's article dataset,
 * checks for a pre-calculation article, stores the number and opens the list. The list is read in
 * the tab's own transaction, while the article's type, group and file path come from the dataset
 * shared with the host. A changed path only puts that dataset into edit mode; nothing here posts
 * it. doDestroy closes the list and lets go of the shared dataset.
 */
#include "articles/reiter/fangebotkalkulation.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/services/shellstart.h"
#include "core/forms/knopfzeile.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/vorkalkulationsartikel.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;


TFArtikel_AngebotKalkulation::TFArtikel_AngebotKalkulation(QWidget* owner) : TArtikelReiter(owner)
{
    setObjectName(QStringLiteral("FArtikel_AngebotKalkulation"));
    setClassName(QStringLiteral("TFArtikel_AngebotKalkulation"));
    auto* v = new QVBoxLayout(this);
    ta_Lokal = fensterbau::transaktion(this, "ta_Lokal");
    qry_Angebote = benannt(new mv::db::Query(this), "qry_Angebote");
    ds_Angebote = new mv::db::DataSource(this);
    ds_Angebote->setDataSet(qry_Angebote);
    // Without automatic editing, typing in the grid does not put the query into edit mode.
    ds_Angebote->setAutoEdit(false);
    grd_Angebote = fensterbau::gitter(
        this, "grd_Angebote", ds_Angebote,
        {{"ERSTELLUNGSDATUM", QStringLiteral("Datum")}, {"SUCHNAME", QStringLiteral("Kunde")},
         {"ANGEBOTNR", QStringLiteral("Nummer *")}, {"POS", QStringLiteral("Position")},
         {"BMENGE", QStringLiteral("Menge")}, {"EINZELPREIS", QStringLiteral("Preis")},
         {"PREISART", QStringLiteral("Preisart")}, {"RABATT", QStringLiteral("Rabatt")},
         {"AUFTRAGERHALTEN", QStringLiteral("Auftrag erhalten")}},
        {QStringLiteral("BEMERKUNG"), QStringLiteral("DRUCKDATUM")});
    grd_Angebote->SetDataCache(false);
    // A click on the number column's title opens the quotation of the current row; the other
    // titles do nothing here.
    grd_Angebote->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        if (spalte == QLatin1String("ANGEBOTNR"))
            Angebot_Oeffnen();
    };
    v->addWidget(grd_Angebote, 1);

    auto* kalk = benannt(new QGroupBox(QStringLiteral("Kalkulation"), this), "gb_Kalkulation");
    auto* k = new QHBoxLayout(kalk);
    cb_VkArtikel = benannt(new QCheckBox(QStringLiteral("Artikel existiert in der Vorkalkulation"), kalk),
                           "cb_VkArtikel");
    // Serves as a display only: the tick is set by _Laden and after a successful creation, not by
    // the user.
    cb_VkArtikel->setEnabled(false);
    btn_Vorkalkulation =
        fensterbau::knopf(kalk, QStringLiteral("btn_Vorkalkulation"), QStringLiteral("Vorkalkulation des\r\nArtikels aufrufen"));
    btn_Vorkalkulation->setToolTip(QStringLiteral("Vorkalkulation aufrufen"));
    k->addWidget(cb_VkArtikel);
    k->addWidget(btn_Vorkalkulation);
    k->addWidget(new QLabel(QStringLiteral("Datei der externen Kalkulation:"), kalk));
    // Has no dataset until _Laden passes the host's, so the path field has nothing to show before
    // then.
    ds_Artikel = new mv::db::DataSource(this);
    ds_Artikel->setObjectName(QStringLiteral("ds_Artikel"));
    edt_ExterneKalkulation = fensterbau::dbFeld(kalk, "edt_ExterneKalkulation", ds_Artikel, "EXTERNE_KALKULATION_PFAD");
    // The path changes only through the open and clear buttons, which both go through pfadSetzen.
    edt_ExterneKalkulation->setReadOnly(true);
    k->addWidget(edt_ExterneKalkulation, 1);
    btn_ExtKalkAufrufen =
        fensterbau::knopf(kalk, QStringLiteral("btn_ExtKalkAufrufen"), QStringLiteral("Externe Kalkulation\r\naufrufen"));
    btn_ExtKalkOeffnen =
        fensterbau::knopf(kalk, QStringLiteral("btn_ExtKalkOeffnen"), QStringLiteral("Externe Kalkulation\r\nöffnen"));
    btn_ExtKalkLeeren = fensterbau::knopf(kalk, QStringLiteral("btn_ExtKalkLeeren"), QString());
    btn_ExtKalkLeeren->setText(QStringLiteral("X"));
    k->addWidget(btn_ExtKalkOeffnen);
    k->addWidget(btn_ExtKalkLeeren);
    k->addWidget(btn_ExtKalkAufrufen);
    v->addWidget(kalk);
    connect(btn_Vorkalkulation, &QPushButton::clicked, this, [this] { Vorkalkulation_Aufrufen(); });
    connect(btn_ExtKalkOeffnen, &QPushButton::clicked, this, [this] { Externe_Kalkulation_Oeffnen(); });
    connect(btn_ExtKalkLeeren, &QPushButton::clicked, this, [this] { Externe_Kalkulation_Leeren(); });
    connect(btn_ExtKalkAufrufen, &QPushButton::clicked, this, [this] { Externe_Kalkulation_Aufrufen(); });
}

TFArtikel_AngebotKalkulation::~TFArtikel_AngebotKalkulation() = default;

void TFArtikel_AngebotKalkulation::_Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap&)
{
    // Bound once: as long as a dataset is attached, later calls ignore tabArtikel. A null or
    // foreign object leaves the source unbound, and the next call tries again.
    if (!ds_Artikel->dataSet())
        if (auto* d = qobject_cast<mv::db::DataSet*>(tabArtikel))
            ds_Artikel->setDataSet(d);
    if (artikelNr.isEmpty()) {
        qry_Angebote->close();
        // With the number cleared, _AngeboteErmitteln and Vorkalkulation_Aufrufen return at once.
        m_artikelNr.clear();
        return;
    }
    cb_VkArtikel->setChecked(Schnittstelle<IVorkalkulationsartikel>().Existiert(artikelNr));
    // Stored before the list is opened, because _AngeboteErmitteln takes the number from this
    // field.
    m_artikelNr = artikelNr;
    _AngeboteErmitteln();
}

void TFArtikel_AngebotKalkulation::_AngeboteErmitteln()
{
    if (m_artikelNr.isEmpty())
        return;
    // The result is not needed: on failure abfrageOeffnen has already reported the error and left
    // the query closed.
    abfrageOeffnen(qry_Angebote, ta_Lokal, artikelreiter::angeboteAbfrage(m_artikelNr),
                   QStringLiteral("TFArtikel_AngebotKalkulation._AngeboteErmitteln()"),
                   QStringLiteral("Angebote für Artikel ermitteln"));
}

void TFArtikel_AngebotKalkulation::Angebot_Oeffnen()
{
    // A closed or empty list has no current row to take a quotation number from.
    if (!qry_Angebote->active() || qry_Angebote->isEmpty())
        return;
    _Angebot_Oeffnen(qry_Angebote->fieldByName(QStringLiteral("ANGEBOTNR")).asInteger());
}

void TFArtikel_AngebotKalkulation::Vorkalkulation_Aufrufen()
{
    if (m_artikelNr.isEmpty())
        return;
    IVorkalkulationsartikel& vorkalkulation = Schnittstelle<IVorkalkulationsartikel>();
    mv::db::DataSet* artikel = ds_Artikel->dataSet();
    // Without an open article dataset the type stays empty, so the refusal of types T and P below
    // does not apply. Trimming makes "T " count as "T".
    const QString typ =
        artikel && artikel->active() ? artikel->fieldByName(QStringLiteral("TYP")).asString().trimmed() : QString();
    // Asks the service again instead of reading the tick box, which shows the state at loading
    // time or after the last creation.
    if (!vorkalkulation.Existiert(m_artikelNr)) {
        if (typ == QLatin1String("T") || typ == QLatin1String("P")) {
            mv::vcl::messageDlg(
                QStringLiteral("Text- und Preisartikel können nicht als Vorkalkulationsartikel definiert werden."),
                mv::vcl::MsgType::Information, mv::vcl::mbOK);
            return;
        }
        // Any answer but Yes, including closing the box, ends the call with nothing created or
        // opened.
        if (mv::vcl::messageDlg(QStringLiteral("Dieser Artikel existiert nicht als Vorkalkualtionsartikel.\r\n\r\n"
                                               "Möchten Sie den Artikel als Vorkalkulationsartikel anlegen?"),
                                mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
            != mv::vcl::mrYes)
            return;
        // Without an open dataset this gives an invalid value, which becomes an empty description
        // and the unit number 0.
        const auto feld = [&](const char* f) {
            return artikel && artikel->active() ? artikel->fieldByName(QLatin1String(f)).value() : QVariant();
        };
        const QVariant gruppe = feld("GRUPPENNR");
        // A missing group is passed as -1, since toInt would turn null into 0 and make it look
        // like group number 0; group 12 is passed as 12. If the creation fails, the tick stays off
        // and no window opens.
        if (!vorkalkulation.Erzeugen(m_artikelNr, feld("ARTIKELBEZ").toString(), feld("MEHNR").toInt(), typ,
                                     gruppe.isNull() ? -1 : gruppe.toInt()))
            return;
        cb_VkArtikel->setChecked(true);
        mv::vcl::messageDlg(QStringLiteral("Der Vorkalkulationsartikel wurde erfolgreich angelegt.\r\n\r\n"
                                           "Bitte prüfen Sie den Typ des Vorkalkulationsartikels\r\n"
                                           "und ändern ihn gegebenenfalls."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
    }
    // Reached both for an article that already existed and for one just created.
    _VkArtikel_Oeffnen(m_artikelNr);
}

// Writes the path into the current article record. False means there was no open dataset or no
// record, and nothing was changed.
bool TFArtikel_AngebotKalkulation::pfadSetzen(const QString& pfad)
{
    mv::db::DataSet* artikel = ds_Artikel->dataSet();
    if (!artikel || !artikel->active() || artikel->isEmpty())
        return false;
    // The field can only be written in edit mode. The dataset stays in that mode afterwards, so
    // the new path is saved or dropped together with the host's other changes to the article.
    artikel->edit();
    artikel->fieldByName(QStringLiteral("EXTERNE_KALKULATION_PFAD")).setAsString(pfad);
    return true;
}

void TFArtikel_AngebotKalkulation::Externe_Kalkulation_Oeffnen()
{
    // Starts as the present path and receives the picked file from the dialog; if the dialog is
    // cancelled, the field is left as it was.
    QString datei = edt_ExterneKalkulation->text().trimmed();
    if (!_Datei_Dialog(this, QString(), QStringLiteral("Alle Dateien|*.*"), QString(),
                       QStringLiteral("Externe Kalkulation öffnen"), datei, true, false, true, true))
        return;
    pfadSetzen(datei);
}

void TFArtikel_AngebotKalkulation::Externe_Kalkulation_Leeren()
{
    pfadSetzen(QString());
}

void TFArtikel_AngebotKalkulation::Externe_Kalkulation_Aufrufen()
{
    // Taken from the edit field, not from the stored record, so a path that was just picked can be
    // opened before the article is saved.
    const QString pfad = edt_ExterneKalkulation->text().trimmed();
    if (pfad.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Für diesen Artikel wurde keine externe Kalkulation hinterlegt."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // opened with the program the desktop has for the file's type; a
    // program file is refused by the shell service, never started
    _Ergebnis_Zeigen(_dataGlobal->_Datei_Oeffnen(pfad), QStringLiteral("_Datei_Oeffnen"));
}

void TFArtikel_AngebotKalkulation::doDestroy()
{
    // The query is closed before its transaction is finished. The article dataset belongs to the
    // host, so it is only detached, not closed, and the base class cleans up last.
    qry_Angebote->close();
    fensterbau::abschliessen(ta_Lokal);
    ds_Artikel->setDataSet(nullptr);
    TArtikelReiter::doDestroy();
}
