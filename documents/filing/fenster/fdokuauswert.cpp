/*
 * Shows the filed documents in a filterable list and lets the user edit or delete a reference or
 * open the file. The constructor gives the base window its columns, its key and zeilen as the
 * source of rows; zeilen turns the controls into a TDokuFilter, has T_dataDoku read, and converts
 * the result into display texts. The actions work on the current row, through its number or its
 * path and file name. After a reference was saved or deleted, _Einstellen loads the list again.
 */
#include "documents/filing/fenster/fdokuauswert.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/launcher/bereichszugriff.h"
#include "documents/filing/fenster/fdokudetail.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

namespace {

// the columns of the list (field, title)
const std::pair<const char*, const char*> auswertSpalten[] = {
    {"DATUMABLAGE", "Datum"},    {"TYP", "Typ"},           {"ARTBEZ", "Dokumentart"}, {"DOKUBEZ", "Dokument *"},
    {"FORMULARBEZ", "Formular"}, {"RUBRIKBEZ", "Rubrik"},  {"DOKUID", "Dokument-ID"}, {"POS", "Position"},
    {"DATEIPFAD", "Pfad"},       {"DATEINAME", "Dateiname *"}, {"BEARBEITER", "Benutzer"}};

} // namespace

TFDokuAuswert::TFDokuAuswert(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFDokuAuswert"), QStringLiteral("Übersicht über Dokumente"),
                     QStringLiteral("Sie erhalten hier eine Übersicht über alle erfassten Dokumente. Mit Hilfe der "
                                    "Filtereinstellungen suchen Sie gezielt nach Dokumenten. Durch Klick auf den "
                                    "Titel \"Dokument\" zeigen Sie Details zum gewählten Dokument an, ein Klick auf "
                                    "\"Dateiname\" öffnet das hinterlegte Dokument."));
    Schluessel_Setzen(QStringLiteral("DOKUMENTE"), QStringLiteral("NUMMER"));
    // a reference is deleted from the list's menu only
    Aktion_Anbieten(Action_Loeschen, false);
    grdDokumente->setObjectName(QStringLiteral("grdDokumente"));
    btnAktualisieren->setObjectName(QStringLiteral("btnAktualisieren"));
    btnSchliessen->setObjectName(QStringLiteral("btnSchliessen"));

    auto* filter = benannt(new QWidget(this), "pnl_Dokufilter");
    auto* v = new QVBoxLayout(filter);
    v->setContentsMargins(0, 0, 0, 0);
    auto* g = new QGridLayout;
    cbFormular = benannt(new QComboBox(this), "cbFormular");
    cbArt = benannt(new QComboBox(this), "cbArt");
    cbBenutzer = benannt(new QComboBox(this), "cbBenutzer");
    cbBenutzer->setEditable(true);
    edVon = benannt(new QLineEdit(this), "edVon");
    edBis = benannt(new QLineEdit(this), "edBis");
    edDateiname = benannt(new QLineEdit(this), "edDateiname");
    edDokument = benannt(new QLineEdit(this), "edDokument");
    edDokumentId = benannt(new QLineEdit(this), "edDokumentId");
    int zeile = 0;
    // Lays the filters out four to a row, each label above its control, so a row of filters takes
    // two grid rows. The division comes first and drops the rest: "Datum bis" has zeile 4, so its
    // label goes to row 4 / 4 * 2 = 2, column 0, and its edit to row 3. The casts give the pairs
    // one common type, which the braced list needs.
    for (auto [titel, w] : {std::pair{"Formular", static_cast<QWidget*>(cbFormular)}, std::pair{"Art", static_cast<QWidget*>(cbArt)},
                            std::pair{"Benutzer", static_cast<QWidget*>(cbBenutzer)},
                            std::pair{"Datum von", static_cast<QWidget*>(edVon)}, std::pair{"Datum bis", static_cast<QWidget*>(edBis)},
                            std::pair{"Dateiname%", static_cast<QWidget*>(edDateiname)},
                            std::pair{"Dokument%", static_cast<QWidget*>(edDokument)},
                            std::pair{"Dokument-ID%", static_cast<QWidget*>(edDokumentId)}}) {
        g->addWidget(new QLabel(QString::fromUtf8(titel), this), zeile / 4 * 2, zeile % 4);
        g->addWidget(w, zeile / 4 * 2 + 1, zeile % 4);
        ++zeile;
    }
    v->addLayout(g);
    auto* typ = benannt(new QGroupBox(QStringLiteral("Typ"), this), "rgTyp");
    auto* th = new QHBoxLayout(typ);
    rbEingang = benannt(new QRadioButton(QStringLiteral("Eingang"), typ), "rbEingang");
    rbAusgang = benannt(new QRadioButton(QStringLiteral("Ausgang"), typ), "rbAusgang");
    rbIntern = benannt(new QRadioButton(QStringLiteral("Intern"), typ), "rbIntern");
    rbKeinTyp = benannt(new QRadioButton(QStringLiteral("Kein Typ"), typ), "rbKeinTyp");
    rbEgal = benannt(new QRadioButton(QStringLiteral("egal"), typ), "rbEgal");
    for (QRadioButton* r : {rbEingang, rbAusgang, rbIntern, rbKeinTyp, rbEgal})
        th->addWidget(r);
    // "egal" is the start value, so the first reading is not narrowed by type.
    rbEgal->setChecked(true);
    auto* zeile2 = new QHBoxLayout;
    zeile2->addWidget(typ);
    zeile2->addWidget(new QLabel(QStringLiteral("Sortierung"), this));
    cbSortierung = benannt(new QComboBox(this), "cbSortierung");
    // Only the title is shown; the qualified column travels as item data into Sortierung of the
    // filter. A title can therefore be reworded freely, while the second part has to stay a column
    // the module's query knows.
    for (auto [titel, feld] : {std::pair{"Datum", "D.DATUMABLAGE"}, std::pair{"Typ", "D.TYP"}, std::pair{"Art", "A.ARTBEZ"},
                               std::pair{"Dokument", "D.DOKUBEZ"}, std::pair{"Formular", "F.FORMULARBEZ"},
                               std::pair{"Rubrik", "R.RUBRIKBEZ"}, std::pair{"Dateiname", "D.DATEINAME"}})
        cbSortierung->addItem(QString::fromUtf8(titel), QLatin1String(feld));
    zeile2->addWidget(cbSortierung);
    zeile2->addStretch();
    zeile2->addWidget(new QLabel(QStringLiteral("Anzahl Dokumente:"), this));
    lblAnzahl = benannt(new QLabel(QStringLiteral("---"), this), "lblAnzahl");
    zeile2->addWidget(lblAnzahl);
    v->addLayout(zeile2);
    Filterleiste()->addWidget(filter, 1);

    // NUMMER is the key named above; each row carries it for the actions, but the user does not
    // see it.
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Nummer"))->SetVisible(false);
    for (const auto& [feld, titel] : auswertSpalten)
        Spalte(QLatin1String(feld), QString::fromUtf8(titel));
    Zeilen_Aus([this] { return zeilen(); });
    // These are the two columns whose titles carry a "*" in auswertSpalten.
    Spalte_Oeffnet(QStringLiteral("DOKUBEZ"), [this](const QString&) { BezugBearbeitenClick(); });
    Spalte_Oeffnet(QStringLiteral("DATEINAME"), [this](const QString&) { DateiOeffnenClick(); });

    // With this policy Qt builds the context menu from the grid's own actions, so adding an action
    // is enough to show it there.
    grdDokumente->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The grid is the parent of each action, which lets BezugLoeschenClick find its entry by
    // object name; a changed "mnuBezugLoeschen" has to be changed there too. tun is captured by
    // copy because it runs long after the constructor has ended.
    auto aktion = [this](const char* name, const QString& text, auto&& tun) {
        auto* a = new QAction(text, grdDokumente);
        a->setObjectName(QLatin1String(name));
        grdDokumente->addAction(a);
        connect(a, &QAction::triggered, this, [tun] { mv::vcl::guarded(tun); });
    };
    aktion("mnuBezugBearbeiten", QStringLiteral("Bezug bearbeiten"), [this] { BezugBearbeitenClick(); });
    aktion("mnuBezugLoeschen", QStringLiteral("Bezug löschen"), [this] { BezugLoeschenClick(); });
    aktion("mnuDateiOeffnen", QStringLiteral("Datei öffnen/starten"), [this] { DateiOeffnenClick(); });

    // The blank entries come first, so index 0 means no choice, which the handler at the end
    // relies on. They carry 0 where Filter reads the item data; cbBenutzer needs none, since there
    // the text counts.
    cbFormular->addItem(QString(), 0);
    cbArt->addItem(QString(), 0);
    cbBenutzer->addItem(QString());
    // Each of the three reads is reported by itself and falls back to an empty list, so one
    // failure leaves a box with its blank entry and does not stop the others.
    if (T_dataDoku* d = doku()) {
        const QString routine = QStringLiteral("TFDokuAuswert");
        const TErgebnis<QList<QVariantMap>> formulare = d->_Formulare();
        _Ergebnis_Zeigen(formulare, routine);
        for (const QVariantMap& f : formulare.wertOder({})) {
            cbFormular->addItem(f.value(QStringLiteral("FORMULARBEZ")).toString(), f.value(QStringLiteral("NUMMER")));
            // A second value beside the form's number: the handler below builds the document ID
            // filter from it.
            cbFormular->setItemData(cbFormular->count() - 1, f.value(QStringLiteral("DEFAULTIDKZ")), Qt::UserRole + 1);
        }
        const TErgebnis<QStringList> arten = d->_DokuArten_Liste();
        _Ergebnis_Zeigen(arten, QStringLiteral("_dataDoku._DokuArten_Liste"));
        // The title is the part before the first tab, the number the part after the last comma.
        // "Rechnung, bar\tE,12" gives "Rechnung, bar" and 12, so a comma in the title does no
        // harm. A number that cannot be read becomes 0, the same value as the blank entry.
        for (const QString& z : arten.wertOder({}))
            cbArt->addItem(z.section(QLatin1Char('\t'), 0, 0), z.section(QLatin1Char(','), -1).toInt());
        const TErgebnis<QStringList> benutzer = d->_Benutzer();
        _Ergebnis_Zeigen(benutzer, routine);
        cbBenutzer->addItems(benutzer.wertOder({}));
    }
    // activated fires on the user's choice only, not when code sets the index. A mark "RE " is
    // trimmed and gives the filter "RE%"; going back to the blank entry leaves the ID filter as it
    // stands.
    connect(cbFormular, &QComboBox::activated, this, [this](int i) {
        const QString kz = cbFormular->itemData(i, Qt::UserRole + 1).toString().trimmed();
        if (i > 0)
            edDokumentId->setText(kz + QLatin1Char('%'));
    });
}

// Null when the module is not found or has another class: the filter boxes then hold just their
// blank entry and zeilen gives nullopt.
T_dataDoku* TFDokuAuswert::doku() const
{
    return qobject_cast<T_dataDoku*>(_Bereichsmodul(QStringLiteral("T_dataDoku")));
}

TDokuFilter TFDokuAuswert::Filter() const
{
    TDokuFilter f;
    f.FormularNr = cbFormular->currentData().toInt();
    f.DokuArtNr = cbArt->currentData().toInt();
    // The text and not an index, because the box is editable and may hold a name that is not in
    // its list.
    f.Benutzer = cbBenutzer->currentText();
    // "01.03.2024" is read as 1 March 2024. An empty or unreadable entry raises no error but gives
    // an invalid QDate.
    f.Von = QDate::fromString(edVon->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
    f.Bis = QDate::fromString(edBis->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
    // These three go on as typed, so a % entered by the user reaches the module.
    f.DateiName = edDateiname->text();
    f.DokuBez = edDokument->text();
    f.DokuId = edDokumentId->text();
    // "Kein Typ" and "egal" must stay distinct: "-" asks for documents without a type, the null
    // string stands for no choice of type.
    f.Typ = rbEingang->isChecked()   ? QStringLiteral("E")
            : rbAusgang->isChecked() ? QStringLiteral("A")
            : rbIntern->isChecked()  ? QStringLiteral("I")
            : rbKeinTyp->isChecked() ? QStringLiteral("-")
                                     : QString();
    f.Sortierung = cbSortierung->currentData().toString();
    return f;
}

// nullopt tells the base window that nothing could be read; an empty list means the read worked
// and found no documents.
std::optional<QList<QVariantMap>> TFDokuAuswert::zeilen()
{
    T_dataDoku* d = doku();
    if (!d)
        return std::nullopt;
    const TErgebnis<QList<QVariantMap>> r = d->_Uebersicht_Lesen(Filter());
    if (!r) {
        _Ergebnis_Zeigen(r, QStringLiteral("TFDokuAuswert._Einstellen()"));
        return std::nullopt;
    }
    // the shown texts, in the module's order; the folder's permission of a
    // position for the details
    QList<QVariantMap> l;
    l.reserve(r->size());
    for (const QVariantMap& z : *r) {
        // These three are set before the loop, which then skips DATEIPFAD as already present.
        // NUMMER stays a number, and POSERLAUBT, which is no column of the list, would otherwise
        // be lost. Trimming matters for the later comparison: "J " would not equal "J".
        QVariantMap zeile{{QStringLiteral("NUMMER"), z.value(QStringLiteral("NUMMER")).toInt()},
                          {QStringLiteral("POSERLAUBT"), z.value(QStringLiteral("POSERLAUBT")).toString().trimmed()},
                          {QStringLiteral("DATEIPFAD"), z.value(QStringLiteral("DATEIPFAD")).toString().trimmed()}};
        // Dates become text here, 1 March 2024 as "01.03.2024"; a missing date gives an empty
        // text.
        for (const auto& [feld, titel] : auswertSpalten) {
            const QString f = QLatin1String(feld);
            if (f == QLatin1String("DATUMABLAGE"))
                zeile.insert(f, z.value(f).toDate().toString(QStringLiteral("dd.MM.yyyy")));
            else if (!zeile.contains(f))
                zeile.insert(f, z.value(f).toString().trimmed());
        }
        l << zeile;
    }
    return l;
}

void TFDokuAuswert::_Einstellen()
{
    Aktualisieren();
}

void TFDokuAuswert::Geladen()
{
    // Counts what the grid holds, so the figure follows the filter in use.
    lblAnzahl->setText(QString::number(grdDokumente->Count()));
}

// toInt turns an empty or unreadable key into 0, which is why the callers treat 0 and below as no
// row chosen.
int TFDokuAuswert::Nummer() const
{
    return Aktueller_Schluessel().toInt();
}

void TFDokuAuswert::BezugBearbeitenClick()
{
    const int nr = Nummer();
    if (nr <= 0)
        return;
    // Read before the new window opens, from the row the number was taken from.
    const bool pos = Aktuelle_Zeile().value(QStringLiteral("POSERLAUBT")).toString() == QLatin1String("J");
    // The window is created without an owner and loaded before it is shown, so a document that
    // cannot be loaded never appears as an empty form.
    auto* f = new TFDokuDetail(nullptr);
    if (!f->_Dokument_Laden(nr)) {
        f->free();
        return;
    }
    f->lblPosition->setVisible(pos);
    f->edPosition->setVisible(pos);
    // With this as the context object Qt cuts the connection when the list window is destroyed, so
    // a details window left open can still save.
    connect(f, &TFDokuDetail::gespeichert, this, [this] { _Einstellen(); });
    f->show();
}

bool TFDokuAuswert::BezugLoeschenClick()
{
    const int nr = Nummer();
    T_dataDoku* d = doku();
    if (nr <= 0 || !d)
        return false;
    // a reference goes only on the user's word and with the right to delete
    const QAction* loeschen = grdDokumente->findChild<QAction*>(QStringLiteral("mnuBezugLoeschen"));
    // A disabled menu entry counts as a refusal as well. The right is tested before the question,
    // so a user who may not delete is not asked first.
    if ((loeschen && !loeschen->isEnabled())
        || (_dataGlobal && !_Ergebnis_Zeigen(_dataGlobal->_Formular_Recht_Pruefen(this))))
        return false;
    if (mv::vcl::messageDlg(QStringLiteral("Soll der Dokumentenbezug gelöscht werden?"), mv::vcl::MsgType::Confirmation,
                            mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return false;
    // The list is loaded again only after a successful deletion; on an error the row stays in
    // view.
    if (!_Ergebnis_Zeigen(d->_Doku_Delete(nr), QStringLiteral("_dataDoku._Doku_Delete()")))
        return false;
    _Einstellen();
    return true;
}

void TFDokuAuswert::DateiOeffnenClick()
{
    T_dataDoku* d = doku();
    const TZeile z = Aktuelle_Zeile();
    if (!d || z.isEmpty())
        return;
    // Path and name are joined without a separator, so DATEIPFAD has to end with one: "D:/Akten/"
    // and "Brief.odt" give "D:/Akten/Brief.odt". If either is empty after trimming, the click does
    // nothing and shows no message.
    const QString pfad = z.value(QStringLiteral("DATEIPFAD")).toString().trimmed();
    const QString name = z.value(QStringLiteral("DATEINAME")).toString().trimmed();
    if (!pfad.isEmpty() && !name.isEmpty())
        _Ergebnis_Zeigen(d->_Datei_Oeffnen(pfad + name));
}
