/*
 * Shows the versions of one document as a tree and checks out the focused one for reading, editing
 * or printing; a second small form edits a version's comment. _Versionen_Lesen keeps the document
 * number and _Versionen_Laden fetches the rows into m_versionen and builds the tree from them. The
 * rows are kept because the tree holds the comment only flattened to one line, while mem_Info
 * shows it in full. The text in the number column is display and key at once: the comment lookup
 * and the check-out both read it back.
 */
#include "documents/archive/fenster/fversionen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "documents/daten/tdmshell.h"
#include "documents/shell/shellergebnis.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"

namespace {

// These are column indexes and must follow the order of the header labels. vsInfo has to stay
// last, because the colouring loop runs from 0 up to it.
enum VersionSpalte { vsObjekt, vsNummer, vsVersion, vsVorgaenger, vsErstelltAm, vsErstelltVon, vsInfo };

} // namespace

TFDMS_DokVersionListe::TFDMS_DokVersionListe(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FDMS_DokVersionListe"));
    setWindowTitle(QStringLiteral("Übersicht Versionen"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(fensterbau::kopf(
        this, QStringLiteral("Übersicht Versionen"),
        QStringLiteral("Übersicht der Versionen zum Dokument. Zeigt die Versionshinstorie des Dokuments und deren "
                       "Ableitungen zum jeweils nächsten Dokument an. Das zur Zeit aktuelle Dokument wird farbig "
                       "angezeigt."),
        60));
    lbl_DokumentNr = fensterbau::benannt(new QLabel(this), "lbl_DokumentNr");
    l->addWidget(lbl_DokumentNr);
    tv_Versionen = fensterbau::benannt(new QTreeWidget(this), "tv_Versionen");
    tv_Versionen->setHeaderLabels({QStringLiteral("Objekt"), QStringLiteral("Dokumenten-Nummer"), QStringLiteral("Version"),
                                   QStringLiteral("Vorgänger-Version"), QStringLiteral("Erstellt am"),
                                   QStringLiteral("Erstellt von"), QStringLiteral("Info")});
    l->addWidget(tv_Versionen, 2);
    mem_Info = fensterbau::benannt(new QPlainTextEdit(this), "mem_Info");
    mem_Info->setReadOnly(true);
    l->addWidget(mem_Info, 1);
    auto* knoepfe = new QHBoxLayout;
    btn_Lesen = mv::vcl::button(this, QStringLiteral("btn_Lesen"), QStringLiteral("Lesen"));
    btn_Bearbeiten = mv::vcl::button(this, QStringLiteral("btn_Bearbeiten"), QStringLiteral("Bearbeiten"));
    btn_Drucken = mv::vcl::button(this, QStringLiteral("btn_Drucken"), QStringLiteral("Drucken"));
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    for (QPushButton* b : {btn_Lesen, btn_Bearbeiten, btn_Drucken})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Schliessen);
    l->addLayout(knoepfe);
    // The three buttons share one method: reading is (false, 1), editing (true, 1) and printing
    // (false, 2), so a print is a read check-out with another verb.
    connect(btn_Lesen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Version_Oeffnen(false, 1); }); });
    connect(btn_Bearbeiten, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Version_Oeffnen(true, 1); }); });
    connect(btn_Drucken, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Version_Oeffnen(false, 2); }); });
    setModalResultButton(btn_Schliessen, mv::vcl::mrCancel);
    // the full comment of the focused version, found by its document number
    connect(tv_Versionen, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Emptied first, so the comment of the version left behind does not remain when no item is
        // focused or no row matches.
        mem_Info->clear();
        if (!item)
            return;
        // The loop does not stop at a match; should a number occur twice, the later row's comment
        // is the one shown.
        for (const TDMSZeile& z : std::as_const(m_versionen))
            if (z.value(QStringLiteral("NUMMER")).toInt() == item->text(vsNummer).toInt())
                mem_Info->setPlainText(z.value(QStringLiteral("VERSION_INFO")).toString());
    });
}

void TFDMS_DokVersionListe::_Versionen_Lesen(int DokumentNr)
{
    // Kept so that _Versionen_Laden can be called again without an argument for the same document.
    m_dokument = DokumentNr;
    lbl_DokumentNr->setText(QStringLiteral("Dokumenten-Nummer: ") + QString::number(DokumentNr));
    _Versionen_Laden();
}

void TFDMS_DokVersionListe::_Versionen_Laden()
{
    // Tree and rows are emptied before the query, so after a failure the window does not go on
    // showing the previous document's versions.
    tv_Versionen->clear();
    m_versionen.clear();
    if (!DM_DMS || !_Ergebnis_Zeigen(DM_DMS->_Liste_Versionen_Lesen(m_dokument, m_versionen),
                                     QStringLiteral("TFDMS_DokVersionListe._Versionen_Laden")))
        return;
    // each version hangs below its predecessor, keyed by its document number
    QHash<int, QTreeWidgetItem*> knoten;
    for (const TDMSZeile& z : std::as_const(m_versionen)) {
        QString info = z.value(QStringLiteral("VERSION_INFO")).toString();
        // The pair goes first: replacing only the line feed would leave a stray carriage return in
        // the cell. "a\r\nb" and "a\nb" both end as "a b".
        info.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
        const int nummer = z.value(QStringLiteral("NUMMER")).toInt();
        const int vorgaenger = z.value(QStringLiteral("VERSION_VORGAENGER_NUMMER")).toInt();
        // A predecessor is found only if its row came earlier, otherwise this is null and the
        // version lands at the top level. With the rows 100 (before it 0), 104 (100) and 109 (104)
        // a chain of three levels results; if 109 came ahead of 104, it would stand at the top.
        QTreeWidgetItem* eltern = knoten.value(vorgaenger);
        // The constructor puts the item under its parent at once, and the tree owns it from then
        // on; knoten only borrows the pointers.
        auto* item = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(tv_Versionen);
        item->setText(vsObjekt, z.value(QStringLiteral("DOK_NAME")).toString());
        item->setText(vsNummer, QString::number(nummer));
        item->setText(vsVersion, QString::number(z.value(QStringLiteral("VERSION_ZAEHLER")).toInt()));
        item->setText(vsVorgaenger, QString::number(vorgaenger));
        item->setText(vsErstelltAm, z.value(QStringLiteral("ERSTELLT_AM")).toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
        item->setText(vsErstelltVon, z.value(QStringLiteral("ERSTELLT_VON_USER_NAME")).toString());
        item->setText(vsInfo, info);
        // The colour is set per column, so the whole row needs one call for each of the seven
        // columns.
        if (z.value(QStringLiteral("VERSION_AKTUELL")).toString() == QLatin1String("J"))
            for (int s = 0; s <= vsInfo; ++s)
                item->setForeground(s, QColor(0, 0, 255));
        // The icon is optional: without dm_Shell the row just has no picture. The index is looked
        // up with the archive path built from SUB_DIR and ARCH_NAME; DM_DMS was already checked at
        // the top.
        if (dm_Shell)
            item->setIcon(vsObjekt, dm_Shell->IL_WinSys_16().value(dm_Shell->_Get_Icon_Index(
                                        DM_DMS->_Get_Archiv_Dateipfad(z.value(QStringLiteral("SUB_DIR")).toString(),
                                                                      z.value(QStringLiteral("ARCH_NAME")).toString()),
                                        0)));
        // From here on later rows can hang below this one. A repeated number replaces the entry,
        // and successors that follow go under the newer item.
        knoten.insert(nummer, item);
    }
    // Items start collapsed, so without this only the top level would be visible.
    tv_Versionen->expandAll();
}

void TFDMS_DokVersionListe::_Version_Oeffnen(bool Schreiben, int Verb)
{
    const QTreeWidgetItem* item = tv_Versionen->currentItem();
    if (!item || !DM_DMS)
        return;
    const QString routine = QStringLiteral("TFDMS_DokVersionListe._Version_Oeffnen");
    // Checked before the check-out begins; a refusal ends the method with nothing opened.
    if (!_Ergebnis_Zeigen(DM_DMS->_CheckOut_Verzeichnis_Pruefen(), routine))
        return;
    TCheckOutData d;
    // The text was written with QString::number, so toInt() gives back the same number; a change
    // to the column's format would break this.
    const int nr = item->text(vsNummer).toInt();
    // _Mit_Rueckfrage gets the check-out as a callable with the answer as a flag. The third
    // argument is false here, whereas the search window passes true: this window wants exactly the
    // version in the row.
    _Ergebnis_Zeigen(
        _Mit_Rueckfrage([&](bool ja) { return DM_DMS->_Dokument_Auschecken(Schreiben, nr, false, Verb, d, ja); },
                        routine),
        routine);
    // Runs whatever the check-out's result was, with d as the attempt left it.
    _Shell_Ergebnis_Zeigen(d.Gestartet);
}

TFDMS_VersionInfo::TFDMS_VersionInfo(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FDMS_VersionInfo"));
    setWindowTitle(QStringLiteral("Version-Info"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(fensterbau::kopf(this, QStringLiteral("Informationen zum Versionsdokument"),
                                  QStringLiteral("Erfassen Sie hier Informationen zum Versionsstand des Versionsdokuments."),
                                  50));
    Memo_VersionInfo = fensterbau::benannt(new QPlainTextEdit(this), "Memo_VersionInfo");
    l->addWidget(Memo_VersionInfo);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    knoepfe->addWidget(btn_Abbrechen);
    knoepfe->addWidget(btn_Uebernehmen);
    l->addLayout(knoepfe);
    // Both buttons only set the modal result. "Abbrechen" does not put the old text back into the
    // editor, so a caller should take VersionInfo only after mrOk.
    setModalResultButton(btn_Abbrechen, mv::vcl::mrCancel);
    setModalResultButton(btn_Uebernehmen, mv::vcl::mrOk);
}

QString TFDMS_VersionInfo::VersionInfo() const
{
    // Line breaks come back as single line feeds, also where the text was set with "\r\n":
    // "a\r\nb" is returned as "a\nb".
    return Memo_VersionInfo->toPlainText();
}

void TFDMS_VersionInfo::SetVersionInfo(const QString& Text)
{
    // Replaces the whole content and clears the undo history, so the user cannot undo back to the
    // text before. Markup in the text is shown literally.
    Memo_VersionInfo->setPlainText(Text);
}
