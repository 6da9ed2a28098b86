/*
 * Edits one case in a modal window and files its documents into the archive.
 * _DMS_Vorgang_Bearbeiten sets VorgangId, loads and shows the window; _Vorgang_Laden first creates
 * a case if there is none, and Kopf_Laden then fills the fields. m_vorgang holds the stored case
 * and m_gezeigt the same case as the fields gave it back, which is the baseline for detecting
 * edits. Files arrive by drop, as content streams or from the work folder and collect in
 * m_dateien, which listeZeigen mirrors row by row in tv_Dateien. Saving stores the case first and
 * archives the files only after that.
 */
#include "documents/cases/fenster/fvorgangedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/daten/tdmshell.h"
#include "components/infopanel/infopanel.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/messages.h"
#include "partners/daten/kundenwahl.h"
#include "partners/daten/lieferantenwahl.h"

namespace {

// The column order must match the header labels set in the constructor; the itemChanged handler
// and listeZeigen address cells by these values.
enum Spalte { spName, spKlasse, spGroesse, spTyp, spGeaendert };

// Each entry is a text and a number separated by a tab. "Offen\t3" becomes the item "Offen" with
// data 3, which auswahl finds and nummer reads back. An entry without a tab gets the number 0,
// since toInt of an empty string is 0.
QComboBox* auswahlliste(QWidget* eltern, const char* name, const QStringList& eintraege)
{
    auto* cb = fensterbau::benannt(new QComboBox(eltern), name);
    for (const QString& e : eintraege)
        cb->addItem(e.section(QLatin1Char('\t'), 0, 0), e.section(QLatin1Char('\t'), 1).toInt());
    return cb;
}

} // namespace

// m_dienst must exist before the body runs, because the selection lists are filled from it while
// the controls are built. The window is its parent and deletes it.
TFDMS_Vorgang_Edit::TFDMS_Vorgang_Edit(QWidget* owner) : TFSatzfenster(owner), m_dienst(new TDMS_Vorgaenge(this))
{
    Satz_Eigener_Kopf(QStringLiteral("TFDMS_Vorgang_Edit"), QStringLiteral("Vorgang anlegen / bearbeiten"),
                      QStringLiteral("VORGANG"), QStringLiteral("VORGANG_ID"));
    // The window adds its own save and close buttons at the end of the constructor, so the base's
    // are switched off here.
    Speicherknoepfe_Aus();
    // the caller names the case after creating the window (VorgangId, _Vorgang_Laden)
    Beim_Erzeugen_Nicht_Laden();
    // a modal dialog, not a child of the main window
    setFormStyle(mv::vcl::FormStyle::Normal);
    ip_Kopf->setMinimumHeight(70);
    ip_Kopf->SetCaption(QStringLiteral("Setzen Sie den gewünschten Status und geben Sie eine Kurzbeschreibung zum Vorgang an. Wählen Sie "
                       "ggf. den Termin, Eingangtyp und Zuständigkeit. Optional referenzieren Sie den Vorgang zum Kunden "
                       "oder Lieferanten. Zur Archivierung von Dokumente wählen Sie das Register \"Dokumente\" ziehen Sie "
                       "die gewünschen Dokumente per Drag & Drop aus dem Windows-Explorer."));
    auto* kopf = fensterbau::benannt(new QWidget(this), "pnl_Vorgang");
    auto* l = new QVBoxLayout(kopf);
    l->setContentsMargins(0, 0, 0, 0);
    auto* f = new QFormLayout;
    ed_VorgangID = fensterbau::benannt(new QLineEdit(this), "ed_VorgangID");
    ed_DMSGruppe = fensterbau::benannt(new QLineEdit(this), "ed_DMSGruppe");
    ed_VorgangID->setReadOnly(true);
    ed_DMSGruppe->setReadOnly(true);
    // The list has no blank entry. A case whose status is not offered therefore shows no selection
    // at all (index -1), see auswahl.
    cb_Status = auswahlliste(this, "cb_Status", m_dienst->_Nachschlagen(QStringLiteral("VORGANG_STATUS")));
    dt_Termin = fensterbau::benannt(new QDateTimeEdit(this), "dt_Termin");
    dt_Termin->setDisplayFormat(QStringLiteral("dd.MM.yyyy hh:mm"));
    cbx_Erledigt = fensterbau::benannt(new QCheckBox(QStringLiteral("Erledigt"), this), "cbx_Erledigt");
    cbx_Geloescht = fensterbau::benannt(new QCheckBox(QStringLiteral("Gelöscht"), this), "cbx_Geloescht");
    cb_TypErfassung =
        auswahlliste(this, "cb_TypErfassung", m_dienst->_Nachschlagen(QStringLiteral("VORGANG_TYP_ERFASSUNG")));
    cb_Typ = auswahlliste(this, "cb_Typ", m_dienst->_Nachschlagen(QStringLiteral("VORGANG_TYP")));
    cb_Zustaendig = auswahlliste(this, "cb_Zustaendig", m_dienst->_Nachschlagen(QStringLiteral("USERDATEN")));
    ed_KundenNr = fensterbau::benannt(new QLineEdit(this), "ed_KundenNr");
    lbl_KundeSuchname = fensterbau::benannt(new QLabel(this), "lbl_KundeSuchname");
    ed_LieferNr = fensterbau::benannt(new QLineEdit(this), "ed_LieferNr");
    lbl_LieferantSuchname = fensterbau::benannt(new QLabel(this), "lbl_LieferantSuchname");
    ed_KurzText = fensterbau::benannt(new QLineEdit(this), "ed_KurzText");
    ed_KurzText->setMaxLength(100);
    f->addRow(QStringLiteral("Vorgang-ID"), ed_VorgangID);
    f->addRow(QStringLiteral("DMS-Gruppen-Nr."), ed_DMSGruppe);
    f->addRow(QStringLiteral("Status"), cb_Status);
    f->addRow(QStringLiteral("Termin"), dt_Termin);
    f->addRow(cbx_Erledigt, cbx_Geloescht);
    // quick settings of the capture type and the case type
    const auto schnell = [this](const char* name, const QString& text, const QString& hinweis,
                                std::function<void()> setzen) {
        auto* b = mv::vcl::button(this, QLatin1String(name), text, hinweis);
        // setzen is captured by value because the click comes long after this helper has returned
        // and its parameter is gone.
        connect(b, &QPushButton::clicked, this, [setzen] { mv::vcl::guarded(setzen); });
        return b;
    };
    auto* eingang = new QHBoxLayout;
    eingang->addWidget(cb_TypErfassung, 1);
    // The text passed has to be upper case, since _Eingangstyp_Setzen compares it with the
    // upper-cased list entries. Without a matching entry the button leaves the selection as it is.
    eingang->addWidget(schnell("btn_EMail", QStringLiteral("E-Mail"), QStringLiteral("Setzt den Eingangstyp \"E-Mail\"."),
                               [this] { _Eingangstyp_Setzen(QStringLiteral("E-MAIL")); }));
    eingang->addWidget(schnell("btn_Fax", QStringLiteral("Fax"), QStringLiteral("Setzt den Eingangstyp \"Fax\"."),
                               [this] { _Eingangstyp_Setzen(QStringLiteral("FAX")); }));
    auto* typ = new QHBoxLayout;
    typ->addWidget(cb_Typ, 1);
    typ->addWidget(schnell("btn_Anfrage", QStringLiteral("Anfrage"), QString(), [this] { _Typ_Setzen(QStringLiteral("ANFRAGE")); }));
    typ->addWidget(schnell("btn_Auftrag", QStringLiteral("Auftrag"), QString(), [this] { _Typ_Setzen(QStringLiteral("AUFTRAG")); }));
    f->addRow(QStringLiteral("Typ Eingang"), eingang);
    f->addRow(QStringLiteral("Typ"), typ);
    f->addRow(QStringLiteral("Zuständig"), cb_Zustaendig);
    // a partner picked from its list, or its link removed
    const auto partner = [this](QLineEdit* feld, const char* waehlen, const QString& hinweis, const char* leeren,
                                std::function<QString()> auswahl) {
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(feld, 1);
        auto* w = mv::vcl::button(this, QLatin1String(waehlen), QStringLiteral("..."), hinweis);
        auto* x = mv::vcl::button(this, QLatin1String(leeren), QStringLiteral("X"), QStringLiteral("Zuordnung aufheben"));
        zeile->addWidget(w);
        zeile->addWidget(x);
        // The field and the pick function are captured by value, as the slot outlives this helper;
        // one helper thus serves both the customer and the supplier row.
        connect(w, &QPushButton::clicked, this, [this, feld, auswahl] {
            mv::vcl::guarded([&] {
                const QString nr = auswahl().trimmed();
                // An empty number stands for "nothing picked" and keeps the number already in the
                // field. Removing a link is the job of the X button.
                if (!nr.isEmpty()) {
                    feld->setText(nr);
                    // setText does not emit editingFinished, so the search names have to be
                    // refreshed by hand here, and likewise after clear below.
                    namenUebernehmen();
                }
            });
        });
        connect(x, &QPushButton::clicked, this, [this, feld] {
            feld->clear();
            namenUebernehmen();
        });
        return zeile;
    };
    f->addRow(QStringLiteral("Kundennummer"),
              partner(ed_KundenNr, "btn_KundeWaehlen", QStringLiteral("Kundenliste öffnen zur Auswahl des Kunden"),
                      "btn_KundeLeeren", [] {
                          // A cancelled pick comes back as an empty optional and is turned into an
                          // empty string, the value the slot above ignores; customer 10023 becomes
                          // "10023".
                          const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen();
                          return k ? QString::number(k->KundenNr) : QString();
                      }));
    f->addRow(QStringLiteral("Kunden-Suchname"), lbl_KundeSuchname);
    f->addRow(QStringLiteral("Lieferantennummer"),
              partner(ed_LieferNr, "btn_LieferantWaehlen", QStringLiteral("Lieferantenliste öffnen zur Auswahl des Kunden"),
                      "btn_LieferantLeeren", [] {
                          const std::optional<TLieferantGewaehlt> l = _Lieferant_Waehlen();
                          return l ? QString::number(l->LiefNr) : QString();
                      }));
    f->addRow(QStringLiteral("Lieferant-Suchname"), lbl_LieferantSuchname);
    f->addRow(QStringLiteral("Kurzbeschreibung"), ed_KurzText);
    l->addLayout(f);
    // editingFinished comes on Enter or when the field loses focus, so a typed number is looked up
    // once and not at each keystroke.
    connect(ed_KundenNr, &QLineEdit::editingFinished, this, [this] { namenUebernehmen(); });
    connect(ed_LieferNr, &QLineEdit::editingFinished, this, [this] { namenUebernehmen(); });

    auto* seiten = fensterbau::benannt(new QTabWidget(this), "pc_Vorgang");
    auto* dok = new QWidget(seiten);
    auto* dl = new QVBoxLayout(dok);
    tv_Dateien = fensterbau::benannt(new QTreeWidget(dok), "tv_Dateien");
    tv_Dateien->setHeaderLabels({QStringLiteral("Dateiname"), QStringLiteral("Dokumententyp"), QStringLiteral("Größe"),
                                 QStringLiteral("Typ"), QStringLiteral("Geändert am")});
    tv_Dateien->setRootIsDecorated(false);
    tv_Dateien->setAcceptDrops(true);
    // In an item view the drag and drop events arrive at the viewport, not at the widget itself.
    // The viewport therefore has to accept drops and carry the event filter.
    tv_Dateien->viewport()->setAcceptDrops(true);
    tv_Dateien->viewport()->installEventFilter(this);
    // Stays empty until FormCreate fills it with the document classes.
    cb_DokKlasse = fensterbau::benannt(new QComboBox(dok), "cb_DokKlasse");
    lbl_Arbeitsverzeichnis = fensterbau::benannt(new QLabel(dok), "lbl_Arbeitsverzeichnis");
    auto* einlesen = mv::vcl::button(dok, QStringLiteral("btn_ArbeitsverzeichnisEinlesen"),
                                     QStringLiteral("Arbeitsverzeichnis einlesen"));
    connect(einlesen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Arbeitsverzeichnis_Einlesen(); }); });
    dl->addWidget(tv_Dateien);
    dl->addWidget(cb_DokKlasse);
    dl->addWidget(lbl_Arbeitsverzeichnis);
    dl->addWidget(einlesen);
    seiten->addTab(dok, QStringLiteral("Dokumente archivieren ..."));
    mem_Info = fensterbau::benannt(new QPlainTextEdit(seiten), "mem_Info");
    mem_Bemerkung = fensterbau::benannt(new QPlainTextEdit(seiten), "mem_Bemerkung");
    seiten->addTab(mem_Info, QStringLiteral("Info"));
    seiten->addTab(mem_Bemerkung, QStringLiteral("Bemerkung"));
    l->addWidget(seiten);
    Kopf_Einsetzen(kopf);
    // the class of the highlighted file
    connect(cb_DokKlasse, &QComboBox::activated, this, [this] {
        // The row index doubles as the index into m_dateien. With no current row
        // indexOfTopLevelItem gives -1 and the choice is ignored.
        const int i = tv_Dateien->indexOfTopLevelItem(tv_Dateien->currentItem());
        if (i < 0 || i >= m_dateien.size())
            return;
        m_dateien[i].DMS_DOK_TYP_NR = cb_DokKlasse->currentData().toInt();
        // This setText also emits itemChanged; the handler below passes over it because the column
        // is not spName.
        tv_Dateien->currentItem()->setText(spKlasse, cb_DokKlasse->currentText());
    });
    // the name under which a file is archived
    connect(tv_Dateien, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int spalte) {
        // Every cell is editable, but just an edit of the name column is carried into m_dateien.
        // Changes made by listeZeigen do not get here, as it blocks the signals.
        const int i = tv_Dateien->indexOfTopLevelItem(item);
        if (spalte == spName && i >= 0 && i < m_dateien.size())
            m_dateien[i].FILE_NAME_NEW = item->text(spName);
    });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btn_Speichern = fensterbau::knopfInZeile(this, knoepfe, "btn_Speichern", QStringLiteral("Speichern"));
    btn_Schliessen = fensterbau::knopfInZeile(this, knoepfe, "btn_Schliessen", QStringLiteral("Schließen"));
    // The cast relies on the base having given the window a box layout; another kind of layout
    // would make it undefined behaviour.
    static_cast<QBoxLayout*>(layout())->addLayout(knoepfe);
    connect(btn_Speichern, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            // The window closes with mrOk only when both the case and its files went through;
            // otherwise it stays open with what is left to do.
            if (_Vorgang_Speichern())
                setModalResult(mv::vcl::mrOk);
        });
    });
    setModalResultButton(btn_Schliessen, mv::vcl::mrCancel);
}

// Fills the document classes before the base continues. listeZeigen looks up the class text in
// this list, so rows shown without it would have an empty class column. Without DM_DMS, or when
// the query fails, the list stays empty.
void TFDMS_Vorgang_Edit::FormCreate()
{
    if (DM_DMS) {
        const TErgebnis<QStringList> klassen = DM_DMS->_Get_MapList_DokKlasse_Nummer();
        _Ergebnis_Zeigen(klassen, QStringLiteral("TDM_DMS"));
        for (const QString& k : klassen.wertOder({}))
            cb_DokKlasse->addItem(k.section(QLatin1Char('\t'), 0, 0), k.section(QLatin1Char('\t'), 1).toInt());
    }
    TFSatzfenster::FormCreate();
}

// findData gives -1 for a number the list does not hold, and index -1 clears the selection instead
// of leaving the previous case's choice standing.
void TFDMS_Vorgang_Edit::auswahl(QComboBox* cb, int Nummer)
{
    cb->setCurrentIndex(cb->findData(Nummer));
}

// Gives -1 when nothing is selected or the item data is not a number. Together with auswahl, a
// number missing from the list is shown as no selection and read back as -1.
int TFDMS_Vorgang_Edit::nummer(const QComboBox* cb)
{
    bool ok = false;
    const int n = cb->currentData().toInt(&ok);
    return ok && cb->currentIndex() >= 0 ? n : -1;
}

// A case number of 0 or below makes the service create the case right away, before the user has
// entered anything. The new number is kept in VorgangId, so it reaches the caller even if the
// window is then closed without saving.
void TFDMS_Vorgang_Edit::_Vorgang_Laden()
{
    if (VorgangId <= 0) {
        const TErgebnis<int> neu = m_dienst->_Vorgang_Anlegen();
        if (!_Ergebnis_Zeigen(neu, QStringLiteral("TFDMS_Vorgang_Edit._Vorgang_Anlegen")))
            return;
        VorgangId = *neu;
    }
    if (!Laden(QString::number(VorgangId)))
        return;
    // Has to follow Laden: Kopf_Laden sets m_arbeit, and with an empty path no folder would be
    // read.
    _Arbeitsverzeichnis_Einlesen();
}

bool TFDMS_Vorgang_Edit::Kopf_Laden(const QString& Schluessel)
{
    // a case is made by _Vorgang_Laden before it is shown; there is no unsaved new one
    if (Schluessel.isEmpty())
        return false;
    const TErgebnis<TVorgangDaten> v = m_dienst->_Vorgang_Laden(Schluessel.toInt());
    if (!_Ergebnis_Zeigen(v, QStringLiteral("TFDMS_Vorgang_Edit._Vorgang_Laden")))
        return false;
    m_vorgang = *v;
    VorgangId = m_vorgang.Vorgang_ID;
    zeigen();
    // The work folder follows from the case's archive group. Without DM_DMS the path stays empty,
    // which makes reading the folder and taking in streams do nothing.
    m_arbeit = DM_DMS ? TDMS_Vorgaenge::_Arbeitsverzeichnis(*DM_DMS, m_vorgang.DMS_Gruppe_Nr) : QString();
    lbl_Arbeitsverzeichnis->setText(m_arbeit);
    // Set only after the fields and m_gezeigt are filled; until then Kopf_Geaendert reports no
    // change, as there is nothing to compare with.
    m_gelesen = true;
    return true;
}

// Puts m_vorgang into the fields and then reads them back as the baseline. Used after loading and
// to discard edits.
void TFDMS_Vorgang_Edit::zeigen()
{
    ed_VorgangID->setText(QString::number(m_vorgang.Vorgang_ID));
    ed_DMSGruppe->setText(QString::number(m_vorgang.DMS_Gruppe_Nr));
    auswahl(cb_Status, m_vorgang.Status);
    dt_Termin->setDateTime(m_vorgang.Termin);
    cbx_Erledigt->setChecked(m_vorgang.Erledigt == QLatin1String("J"));
    cbx_Geloescht->setChecked(m_vorgang.Geloescht == QLatin1String("J"));
    auswahl(cb_TypErfassung, m_vorgang.Typ_Erfassung);
    auswahl(cb_Typ, m_vorgang.Typ);
    auswahl(cb_Zustaendig, m_vorgang.Zustaendig_Nr);
    ed_KundenNr->setText(m_vorgang.KundenNr);
    // A supplier number of 0 means no supplier and is shown as a blank field; ausFeldern turns the
    // blank back into 0.
    ed_LieferNr->setText(m_vorgang.LieferNr > 0 ? QString::number(m_vorgang.LieferNr) : QString());
    ed_KurzText->setText(m_vorgang.Kurz_Text);
    mem_Info->setPlainText(m_vorgang.Info_Text);
    mem_Bemerkung->setPlainText(m_vorgang.Bemerkung);
    namenUebernehmen();
    // Must stay last. A field can give back something else than was stored: a blank Geloescht
    // returns as "N", an unlisted type 7 as -1. Taking the baseline from the fields keeps such
    // differences from counting as edits.
    m_gezeigt = ausFeldern();
}

// Starts from a copy of m_vorgang, so that values without an input of their own, such as the case
// number and the archive group, are carried along. Erledigt also keeps its stored value, as the
// checkbox is not read.
TVorgangDaten TFDMS_Vorgang_Edit::ausFeldern() const
{
    TVorgangDaten v = m_vorgang;
    v.Status = nummer(cb_Status);
    v.Termin = dt_Termin->dateTime();
    v.Geloescht = cbx_Geloescht->isChecked() ? QStringLiteral("J") : QStringLiteral("N");
    v.Typ_Erfassung = nummer(cb_TypErfassung);
    v.Typ = nummer(cb_Typ);
    v.Zustaendig_Nr = nummer(cb_Zustaendig);
    v.KundenNr = ed_KundenNr->text().trimmed();
    // Text that is not a number gives 0, the same as an empty field.
    v.LieferNr = ed_LieferNr->text().trimmed().toInt();
    v.Kurz_Text = ed_KurzText->text();
    v.Info_Text = mem_Info->toPlainText();
    v.Bemerkung = mem_Bemerkung->toPlainText();
    return v;
}

bool TFDMS_Vorgang_Edit::Kopf_Geaendert() const
{
    if (!m_gelesen)
        return false;
    // against the fields as shown: a stored value the lists do not offer is no change
    const TVorgangDaten v = ausFeldern();
    // Compared is the state of the fields then and now, not the database record. The list of files
    // is not part of the comparison.
    const TVorgangDaten& a = m_gezeigt;
    return v.Status != a.Status || v.Typ_Erfassung != a.Typ_Erfassung || v.Typ != a.Typ
           || v.Zustaendig_Nr != a.Zustaendig_Nr || v.Termin != a.Termin || v.Geloescht != a.Geloescht
           || v.KundenNr != a.KundenNr || v.LieferNr != a.LieferNr || v.Kurz_Text != a.Kurz_Text
           || v.Info_Text != a.Info_Text || v.Bemerkung != a.Bemerkung;
}

void TFDMS_Vorgang_Edit::Kopf_Verwerfen()
{
    zeigen();
}

// Calls the base above TFSatzfenster directly and so passes over that class's own closeQuery.
bool TFDMS_Vorgang_Edit::closeQuery()
{
    return TFQuorForm_MV::closeQuery();
}

// Looks up both names from the current field texts, whichever number changed. Kopf_Speichern hands
// the label texts on when archiving, so they have to match the numbers.
void TFDMS_Vorgang_Edit::namenUebernehmen()
{
    lbl_KundeSuchname->setText(m_dienst->_Kunde_Suchname(ed_KundenNr->text()));
    lbl_LieferantSuchname->setText(m_dienst->_Lieferant_Suchname(ed_LieferNr->text().trimmed().toInt()));
}

// Picks the entry whose trimmed, upper-cased text equals Text; "E-Mail" in the list matches
// "E-MAIL". If several entries match, the last one wins.
void TFDMS_Vorgang_Edit::_Eingangstyp_Setzen(const QString& Text)
{
    for (int i = 0; i < cb_TypErfassung->count(); ++i)
        if (cb_TypErfassung->itemText(i).trimmed().toUpper() == Text)
            cb_TypErfassung->setCurrentIndex(i);
}

void TFDMS_Vorgang_Edit::_Typ_Setzen(const QString& Text)
{
    for (int i = 0; i < cb_Typ->count(); ++i)
        if (cb_Typ->itemText(i).trimmed().toUpper() == Text)
            cb_Typ->setCurrentIndex(i);
}

// Adds one file to m_dateien with its archive name, its origin and a suggested class. The file
// itself is not touched here; that is left to archiving.
void TFDMS_Vorgang_Edit::_Datei_Aufnehmen(const QString& Pfad, bool ImArbeitsverzeichnis, const QString& Effekt)
{
    const QFileInfo info(Pfad);
    // Folders, missing paths and Windows shortcuts are passed over silently; a shortcut would file
    // the link instead of the document.
    if (!info.isFile() || info.suffix().compare(QLatin1String("LNK"), Qt::CaseInsensitive) == 0)
        return;
    // A path already listed is skipped, ignoring case: "C:/Ablage/A.pdf" equals "c:/ablage/a.PDF".
    // Reading the folder again therefore keeps a name or class the user has changed.
    for (const TVorgangDatei& d : std::as_const(m_dateien))
        if (d.FILE_DOK_DIR_NAME.compare(info.absoluteFilePath(), Qt::CaseInsensitive) == 0)
            return;
    TVorgangDatei d;
    d.FILE_NAME_ORIGINAL = d.FILE_NAME_NEW = info.fileName();
    d.FILE_DOK_DIR_NAME = info.absoluteFilePath();
    d.DROP_EFFECT = Effekt;
    d.TMP_DIR = ImArbeitsverzeichnis;
    // The class is suggested from the extension with its dot, ".pdf" for "Brief.pdf" and an empty
    // string for a name without one. Class 1 is the fallback when there is no archive module or it
    // answers with a negative number.
    d.DMS_DOK_TYP_NR = DM_DMS ? DM_DMS->_Get_DokKlasseNr_ByExtension(info.suffix().isEmpty() ? QString()
                                                                                          : QLatin1Char('.') + info.suffix())
                              : 1;
    if (d.DMS_DOK_TYP_NR < 0)
        d.DMS_DOK_TYP_NR = 1;
    m_dateien << d;
    listeZeigen();
}

// Runs backwards so that removeAt does not shift rows still to be checked. Files dropped from
// elsewhere (TMP_DIR false) stay listed even if they have gone.
void TFDMS_Vorgang_Edit::_Arbeitsverzeichnis_Einlesen()
{
    // rows of the work folder whose file went are dropped; new files come in
    for (qsizetype i = m_dateien.size() - 1; i >= 0; --i)
        if (m_dateien[i].TMP_DIR && !QFileInfo::exists(m_dateien[i].FILE_DOK_DIR_NAME))
            m_dateien.removeAt(i);
    // The check matters because QDir with an empty path means the current directory, whose files
    // would otherwise be listed for moving.
    if (!m_arbeit.isEmpty())
        for (const QFileInfo& f : QDir(m_arbeit).entryInfoList(QDir::Files, QDir::Name))
            _Datei_Aufnehmen(f.absoluteFilePath(), true, QStringLiteral("MOVE"));
    // Needed even when no file was added, because the rows removed above would otherwise still be
    // shown and no longer match m_dateien.
    listeZeigen();
}

// Takes real files as they lie on disk, with the drop's move or copy effect. If there are URLs,
// streams in the same data are not looked at, and URLs that are not local files are left out.
void TFDMS_Vorgang_Edit::_Ablegen(const QMimeData* Daten, bool Verschieben)
{
    if (!Daten)
        return;
    const QString effekt = Verschieben ? QStringLiteral("MOVE") : QStringLiteral("COPY");
    if (Daten->hasUrls()) {
        for (const QUrl& u : Daten->urls())
            if (u.isLocalFile())
                _Datei_Aufnehmen(u.toLocalFile(), false, effekt);
        return;
    }
    // named content streams (mail items and the like) are written into the work folder
    if (m_arbeit.isEmpty())
        return;
    QDir().mkpath(m_arbeit);
    int index = 0;
    for (const QString& format : Daten->formats()) {
        if (!format.startsWith(QLatin1String("application/x-moltrevo-stream;name=")))
            continue;
        // The name is everything after the first equals sign. index counts only the streams taken,
        // not the other formats, so the numbers passed start at 0 without gaps.
        const QString name = TDM_DMS::_Stream_Dateiname(format.section(QLatin1Char('='), 1), index++);
        QFile f(QDir(m_arbeit).filePath(name));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(Daten->data(format));
        f.close();
        // The stream is now a file of the work folder, so it is marked as such and as "MOVE". The
        // file was closed first, so its content is on disk when the list reads its size.
        _Datei_Aufnehmen(f.fileName(), true, QStringLiteral("MOVE"));
    }
}

// Rebuilds the rows in the order of m_dateien, which the index lookups in the constructor rely on;
// sorting the tree would break them. Signals are blocked so that filling the cells is not taken
// for renaming by the user.
void TFDMS_Vorgang_Edit::listeZeigen()
{
    const QSignalBlocker sperre(tv_Dateien);
    tv_Dateien->clear();
    for (const TVorgangDatei& d : std::as_const(m_dateien)) {
        const QFileInfo info(d.FILE_DOK_DIR_NAME);
        auto* item = new QTreeWidgetItem(tv_Dateien);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setText(spName, d.FILE_NAME_NEW);
        item->setText(spKlasse, cb_DokKlasse->itemText(cb_DokKlasse->findData(d.DMS_DOK_TYP_NR)));
        item->setText(spGroesse, Tdm_Shell::_Dateigroesse_Text(info.size()));
        item->setText(spTyp, info.suffix().toUpper());
        item->setText(spGeaendert, info.lastModified().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    }
}

// Handles drags over the file list itself and returns true, so the tree's own drag handling does
// not get to see them. Other events go on to the base.
bool TFDMS_Vorgang_Edit::eventFilter(QObject* o, QEvent* e)
{
    if (o == tv_Dateien->viewport()) {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
            static_cast<QDragMoveEvent*>(e)->acceptProposedAction();
            return true;
        }
        if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            _Ablegen(d->mimeData(), d->dropAction() == Qt::MoveAction);
            d->acceptProposedAction();
            return true;
        }
    }
    return TFSatzfenster::eventFilter(o, e);
}

bool TFDMS_Vorgang_Edit::_Vorgang_Speichern()
{
    return Speichern();
}

bool TFDMS_Vorgang_Edit::Kopf_Speichern()
{
    // what was read stays until the case is stored (a refusal keeps the edits as changes)
    TVorgangDaten v = ausFeldern();
    if (!_Ergebnis_Zeigen(m_dienst->_Vorgang_Speichern(v), QStringLiteral("TFDMS_Vorgang_Edit._Vorgang_Speichern")))
        return false;
    // From here the fields count as unchanged, even if archiving fails below. v is used after the
    // call and Erledigt shown from it, as the user's tick is not read.
    m_vorgang = m_gezeigt = v;
    cbx_Erledigt->setChecked(m_vorgang.Erledigt == QLatin1String("J"));
    if (!DM_DMS || m_dateien.isEmpty())
        return true;
    // The texts are taken as displayed; a list without a selection gives an empty text.
    const TVorgangTexte texte{cb_TypErfassung->currentText(), cb_Typ->currentText(), lbl_KundeSuchname->text(),
                              lbl_LieferantSuchname->text()};
    const QStringList fehler = m_dienst->_Dateien_Archivieren(*DM_DMS, m_vorgang, texte, m_dateien);
    // filed files leave the list; what failed stays for another try
    for (qsizetype i = m_dateien.size() - 1; i >= 0; --i)
        if (m_dateien[i].ARCHIVIERT)
            m_dateien.removeAt(i);
    listeZeigen();
    if (fehler.isEmpty())
        return true;
    mv::vcl::messageDlg(QStringLiteral("Folgende Dokumente wurden nicht archiviert:\r\n\r\n")
                            + fehler.join(QStringLiteral("\r\n")),
                        mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    // The case is already stored at this point. Returning false keeps the window open so that the
    // remaining files can be tried again.
    return false;
}

void TFDMS_Vorgang_Edit::doClose(mv::vcl::CloseAction& action)
{
    // an empty work folder goes with the window
    if (!m_arbeit.isEmpty() && Tdm_Shell::_Ordner_Ist_Leer(m_arbeit))
        QDir().rmdir(m_arbeit);
    TFSatzfenster::doClose(action);
}

// Creates the window by its registered class name; if that yields no TFDMS_Vorgang_Edit, the
// number passed in is returned unchanged.
int _DMS_Vorgang_Bearbeiten(int VorgangId)
{
    mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFDMS_Vorgang_Edit"), nullptr);
    auto* e = qobject_cast<TFDMS_Vorgang_Edit*>(f);
    if (!e)
        return VorgangId;
    e->VorgangId = VorgangId;
    e->_Vorgang_Laden();
    e->showModal();
    // Read before free, since the window may be gone afterwards. For a new case this is the number
    // given while loading, not the 0 passed in.
    const int nr = e->VorgangId;
    e->free();
    return nr;
}
