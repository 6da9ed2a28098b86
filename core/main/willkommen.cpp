/*
 * Builds two MDI child windows: the welcome window, with a column of links beside a browser pane,
 * and the change log window. A link's caption is also its key: links() lists it, linkKlasse and
 * linkVerfuegbar decide during construction whether it becomes clickable, and _Link_Ausfuehren
 * picks the action by comparing it again. A caption changed in one of these places must be changed
 * in the others. The change log window first shows the installation's RTF file, and
 * _Aenderungen_Laden can replace that with the page for the running version.
 */
#include "core/main/willkommen.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/main/newsflash.h"
#include "core/main/version.h"
#include "core/main/webbrowser.h"
#include "core/schnittstellen/auftragsuebersicht.h"
#include "core/schnittstellen/kostenstellenbelegung.h"
#include "core/schnittstellen/lieferuebersicht.h"
#include "core/schnittstellen/rechnungsuebersicht.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/richtext/rtf.h"
#include "platform/vcl/messages.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"

using mv::comp::TInfoPanel;

namespace {

// the product's web site and the hotline shown in the welcome window
const QString kWebseite = QStringLiteral("https://www.moltrevo.de");
const QString kHotline = QStringLiteral("Hotline: Quorvand Software GmbH – Support");

// The caption is both the text shown and the key by which the link is looked up and carried out.
struct Link {
    QString gruppe;
    QString caption;
};

// The order counts: neighbouring entries with the same group share a panel. An entry placed away
// from its group would open a second panel with the same title.
const QList<Link>& links()
{
    static const QList<Link> l = {
        {QStringLiteral("Stammdaten"), QStringLiteral("Artikel erzeugen / bearbeiten")},
        {QStringLiteral("Stammdaten"), QStringLiteral("Kunden anlegen / bearbeiten")},
        {QStringLiteral("Angebote"), QStringLiteral("Angebot erzeugen / bearbeiten")},
        {QStringLiteral("Angebote"), QStringLiteral("Übersicht der Angebote")},
        {QStringLiteral("Aufträge"), QStringLiteral("Auftrag anlegen / bearbeiten")},
        {QStringLiteral("Aufträge"), QStringLiteral("Übersicht der Aufträge")},
        {QStringLiteral("Aufträge"), QStringLiteral("Planung / Kostenstellenbelegung")},
        {QStringLiteral("Lieferung und Rechnung"), QStringLiteral("Lieferschein anlegen / bearbeiten")},
        {QStringLiteral("Lieferung und Rechnung"), QStringLiteral("Übersicht der Lieferscheine")},
        {QStringLiteral("Lieferung und Rechnung"), QStringLiteral("Rechnung anlegen / bearbeiten")},
        {QStringLiteral("Lieferung und Rechnung"), QStringLiteral("Übersicht der Rechnungen")},
        {QStringLiteral("Support"), QStringLiteral("Online-Support (TeamViewer)")},
        {QStringLiteral("Support"), kWebseite},
    };
    return l;
}

// the form class a link opens (empty: no form)
QString linkKlasse(const QString& c)
{
    // The two support entries have no form here, so the lookup returns an empty string for them,
    // as it does for an unknown caption.
    static const QHash<QString, QString> k = {
        {QStringLiteral("Artikel erzeugen / bearbeiten"), QStringLiteral("TFArtikel")},
        {QStringLiteral("Kunden anlegen / bearbeiten"), QStringLiteral("TFKunden")},
        {QStringLiteral("Angebot erzeugen / bearbeiten"), QStringLiteral("TFAngebot")},
        {QStringLiteral("Übersicht der Angebote"), QStringLiteral("TFAngebotUebersicht")},
        {QStringLiteral("Auftrag anlegen / bearbeiten"), QStringLiteral("TFAuftrag")},
        {QStringLiteral("Übersicht der Aufträge"), QStringLiteral("TFOffKundAuf2")},
        {QStringLiteral("Planung / Kostenstellenbelegung"), QStringLiteral("TFrm_Terminierung_Matrix")},
        {QStringLiteral("Lieferschein anlegen / bearbeiten"), QStringLiteral("TFLieferschein_Kunde")},
        {QStringLiteral("Übersicht der Lieferscheine"), QStringLiteral("TFLiefUebersicht")},
        {QStringLiteral("Rechnung anlegen / bearbeiten"), QStringLiteral("TFRechnung")},
        {QStringLiteral("Übersicht der Rechnungen"), QStringLiteral("TFOffRech")},
    };
    return k.value(c);
}

// a link can do what it says: its window is offered by a subsystem; the
// remote support is set up
bool linkVerfuegbar(const QString& c)
{
    // Must come before the class test: this caption has no form class, and the empty class would
    // count as available below.
    if (c == QLatin1String("Online-Support (TeamViewer)"))
        return NewsFlashDaten.SupportRemoteExist;
    const QString klasse = linkKlasse(c);
    // An empty class means there is no form to wait for, which lets the web site through. A named
    // class must be registered.
    return klasse.isEmpty() || Formularregister().vorhanden(klasse);
}

} // namespace

TFWillkommen::TFWillkommen(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FWillkommen"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Willkommen zu Moltrevo"));
    auto* haupt = new QHBoxLayout(this);
    // the links, in a column that scrolls when the window is lower than they
    // are, and is as wide as its widest link
    auto* leiste = new QScrollArea(this);
    leiste->setObjectName(QStringLiteral("sbLinks"));
    leiste->setWidgetResizable(true);
    leiste->setFrameShape(QFrame::NoFrame);
    // With no horizontal bar, links wider than the area could not be reached; the minimum width
    // set further down prevents that.
    leiste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inhalt = new QWidget(leiste);
    inhalt->setObjectName(QStringLiteral("pnlLinks"));
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    // Starts empty, so the first link always differs and creates a panel before panel and
    // panelLayout are used.
    QString gruppe;
    TInfoPanel* panel = nullptr;
    QVBoxLayout* panelLayout = nullptr;
    QList<TInfoPanel*> panels;
    int n = 0;
    for (const Link& l : links()) {
        // A change of group starts a new panel. The 13 entries give five panels, ipLinks1 to
        // ipLinks5, while the labels are numbered straight through: lblLink5 is the first link of
        // the third panel.
        if (l.gruppe != gruppe) {
            gruppe = l.gruppe;
            panel = new TInfoPanel(inhalt);
            panel->setObjectName(QStringLiteral("ipLinks%1").arg(panels.size() + 1));
            panel->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptStaticPanel);
            panel->SetTitle(gruppe);
            panelLayout = new QVBoxLayout(panel);
            // below the title, left of the help button
            panelLayout->setContentsMargins(12, 28, 48, 10);
            panelLayout->setSpacing(6);
            spalte->addWidget(panel);
            panels << panel;
        }
        const QString c = l.caption;
        auto* verweis = new QLabel(panel);
        verweis->setObjectName(QStringLiteral("lblLink%1").arg(++n));
        // Decided once, while the window is built; a label does not follow later changes of the
        // support flag or the form register.
        if (linkVerfuegbar(c)) {
            verweis->setTextFormat(Qt::RichText);
            // The target "link" is a mere placeholder that makes the text clickable. The handler
            // ignores it and uses the caption it captured by value, which outlives this loop pass.
            verweis->setText(QStringLiteral("<a href=\"link\">") + c.toHtmlEscaped() + QStringLiteral("</a>"));
            verweis->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
            verweis->setCursor(Qt::PointingHandCursor);
            connect(verweis, &QLabel::linkActivated, this, [this, c] { _Link_Ausfuehren(c); });
        } else {
            // remote support not offered, or a window the program does not
            // register (a fault of the program): shown, greyed, and said why
            verweis->setTextFormat(Qt::PlainText);
            verweis->setText(c);
            verweis->setEnabled(false);
            // The web site never gets here because it is always available, so linkKlasse returns a
            // class name for each caption that reaches the second text.
            verweis->setToolTip(c == QLatin1String("Online-Support (TeamViewer)")
                                    ? QStringLiteral("Eine Unterstützung für Remote-Support ist nicht vorhanden.")
                                    : _Nicht_Enthalten_Text(linkKlasse(c)));
            // readable on the panel's gradient
            QPalette farben = verweis->palette();
            // The label is disabled, so the colour has to be set in the Disabled group to have an
            // effect.
            farben.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x5f, 0x5f, 0x5f));
            verweis->setPalette(farben);
        }
        panelLayout->addWidget(verweis);
    }
    // the section panel takes its designed size as its size hint: the links
    // decide its size here
    int breite = 0;
    // The widest panel must be known before a width is assigned, hence two passes. With link texts
    // 150 and 200 wide, the side margins of 12 and 48 give 210 and 260, and both panels become 260
    // wide. Two links 16 high need 28 + 16 + 6 + 16 + 10 = 76 in height.
    for (TInfoPanel* p : panels)
        breite = qMax(breite, p->layout()->totalMinimumSize().width());
    for (TInfoPanel* p : panels) {
        p->setMinimumHeight(p->layout()->totalMinimumSize().height());
        p->setMinimumWidth(breite);
        p->resize(breite, p->minimumHeight());
    }
    lHotline = new QLabel(kHotline, inhalt);
    lHotline->setObjectName(QStringLiteral("lHotline"));
    lHotline->setWordWrap(true);
    spalte->addWidget(lHotline);
    // Takes up the spare height, so that panels and hotline stay together at the top.
    spalte->addStretch(1);
    // Comes after the layout is in place, as QScrollArea requires; the area then owns the widget.
    leiste->setWidget(inhalt);
    // Room for the vertical bar is added, so that the links keep their full width when it appears.
    leiste->setMinimumWidth(breite + leiste->verticalScrollBar()->sizeHint().width());
    haupt->addWidget(leiste, 0);
    WebBrowser_Willkommen = new TWebBrowser(this);
    WebBrowser_Willkommen->setObjectName(QStringLiteral("WebBrowser_Willkommen"));
    // Set before any address is loaded, so the first page already gets the call, as does each
    // later load or refresh.
    WebBrowser_Willkommen->OnDocumentComplete = [](TWebBrowser& b) { _Browser_Rahmen_Setzen(&b, false); };
    haupt->addWidget(WebBrowser_Willkommen, 1);
    // high enough for every link without scrolling
    const QMargins m = haupt->contentsMargins();
    // A content height of 640 with margins of 9 and 9 gives 658; a content height of 400 gives
    // 418, so the lower limit of 520 applies.
    resize(760, qMax(520, inhalt->sizeHint().height() + m.top() + m.bottom()));
    // Closing frees the window instead of hiding it, so a pointer to it must not be used
    // afterwards.
    onClose = [](mv::vcl::Form&, mv::vcl::CloseAction& a) { a = mv::vcl::CloseAction::Free; };
}

// Returns the captions in display order, including those shown greyed.
QStringList TFWillkommen::Links() const
{
    QStringList l;
    for (const Link& k : links())
        l << k.caption;
    return l;
}

// A blank address leaves the current page in place, because Navigate ignores it.
void TFWillkommen::_Seite_Laden(const QString& Adresse)
{
    WebBrowser_Willkommen->Navigate(Adresse);
}

// Carries out a link by its caption; an unknown caption does nothing. Availability is not tested
// here except for remote support, since greyed labels are never connected. Captions with an umlaut
// are compared as QStringLiteral, because QLatin1String would read the bytes of a UTF-8 source one
// by one and never match.
void TFWillkommen::_Link_Ausfuehren(const QString& c)
{
    if (c == QLatin1String("Artikel erzeugen / bearbeiten"))
        _Artikel_Oeffnen(QStringLiteral("X400"), -1, -1);
    else if (c == QLatin1String("Kunden anlegen / bearbeiten"))
        _Kunde_Oeffnen(10003);
    else if (c == QLatin1String("Angebot erzeugen / bearbeiten"))
        _Angebot_Oeffnen(20001);
    else if (c == QStringLiteral("Übersicht der Angebote"))
        _Angebotsuebersicht_Oeffnen(0);
    else if (c == QLatin1String("Auftrag anlegen / bearbeiten"))
        _Auftrag_Oeffnen(30003);
    else if (c == QStringLiteral("Übersicht der Aufträge"))
        Schnittstelle<IAuftragsuebersicht>().Offene_Auftraege_Zeigen(false);
    else if (c == QLatin1String("Planung / Kostenstellenbelegung"))
        Schnittstelle<IKostenstellenbelegung>().Kostenstellenbelegung_Zeigen();
    else if (c == QLatin1String("Lieferschein anlegen / bearbeiten"))
        _Lieferschein_Oeffnen(40001);
    else if (c == QStringLiteral("Übersicht der Lieferscheine"))
        Schnittstelle<ILieferuebersicht>().Lieferuebersicht_Zeigen();
    else if (c == QLatin1String("Rechnung anlegen / bearbeiten"))
        _Rechnung_Oeffnen(0);
    else if (c == QStringLiteral("Übersicht der Rechnungen"))
        Schnittstelle<IRechnungsuebersicht>().Rechnungsuebersicht_Zeigen();
    else if (c == QLatin1String("Online-Support (TeamViewer)")) {
        // Tested again because the flag may have changed since the label was made clickable.
        if (NewsFlashDaten.SupportRemoteExist)
            _Fernwartung_Starten();
    } else if (c == kWebseite)
        mv::win::shellLauncher().openUrl(QUrl(kWebseite));
}

TFInfo::TFInfo(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FInfo"));
    // The form sees keys before the focused control does, so Escape reaches keyDown even while the
    // text has the focus.
    setKeyPreview(true);
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(640, 480);
    auto* l = new QVBoxLayout(this);
    ipKopf = new TInfoPanel(this);
    ipKopf->setObjectName(QStringLiteral("ipKopf"));
    ipKopf->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptStaticPanel);
    ipKopf->SetTitle(QStringLiteral("Änderungen und Neuerungen von Moltrevo"));
    ipKopf->setMinimumHeight(40);
    l->addWidget(ipKopf);
    ipAenderungen = new TInfoPanel(this);
    ipAenderungen->setObjectName(QStringLiteral("ipAenderungen"));
    ipAenderungen->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptStaticPanel);
    auto* pl = new QVBoxLayout(ipAenderungen);
    pl->setContentsMargins(4, 28, 4, 4);
    memInfo = new QTextBrowser(ipAenderungen);
    memInfo->setObjectName(QStringLiteral("memInfo"));
    pl->addWidget(memInfo);
    l->addWidget(ipAenderungen, 1);
    auto* knoepfe = new QHBoxLayout;
    btnInfoRtf = new QPushButton(QStringLiteral("Info.rtf öffnen"), this);
    btnInfoRtf->setObjectName(QStringLiteral("btnInfoRtf"));
    btnSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    btnSchliessen->setObjectName(QStringLiteral("btnSchliessen"));
    knoepfe->addWidget(btnInfoRtf);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnSchliessen);
    // The button row has no parent until here; the outer layout takes it over.
    l->addLayout(knoepfe);

    // Reads the title back from the header panel, so it must follow the SetTitle call above.
    setCaption(ipKopf->Title());
    // _dataVersion is null until the version record exists; the title then ends with an empty
    // version instead of failing.
    ipAenderungen->SetTitle(QStringLiteral("Änderungshistorie [Aktuelle Moltrevo-Version: ")
                            + (_dataVersion ? _dataVersion->Versionstext : QString()) + QLatin1Char(']'));
    // the change log of the installation, when it has one
    QFile rtf(mv::win::localPath(Programm_Verzeichnis + QStringLiteral("Info.rtf")));
    // Without the file the text simply stays empty. Latin-1 maps each byte to one character, so
    // the RTF source reaches the reader unaltered.
    if (rtf.open(QIODevice::ReadOnly))
        mv::richtext::setRtf(memInfo->document(), QString::fromLatin1(rtf.readAll()));
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(btnInfoRtf, &QPushButton::clicked, this, [] {
        // a missing file is named (the shell would fail without a word)
        const QString datei = Programm_Verzeichnis + QStringLiteral("Info.rtf");
        if (!QFileInfo::exists(mv::win::localPath(datei))) {
            mv::vcl::messageDlg(QStringLiteral("Datei: ") + datei + QStringLiteral(" ist nicht vorhanden!"),
                                mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            return;
        }
        mv::win::shellOpen(datei);
    });
    onClose = [](mv::vcl::Form&, mv::vcl::CloseAction& a) { a = mv::vcl::CloseAction::Free; };
}

// Replaces the text shown so far with the page for the running version. Spaces and dots become
// underscores: folder "C:/Doku" and "Version 3.95.44" lead to "C:/Doku/ext_Version_3_95_44.htm".
// Without a version record the name is "ext_.htm".
void TFInfo::_Aenderungen_Laden(const QString& Ordner)
{
    QString o = Ordner;
    if (!o.endsWith(QLatin1Char('/')))
        o += QLatin1Char('/');
    QString v = _dataVersion ? _dataVersion->Versionstext : QString();
    v.replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char('.'), QLatin1Char('_'));
    memInfo->setSource(QUrl::fromUserInput(o + QStringLiteral("ext_") + v + QStringLiteral(".htm")));
}

void TFInfo::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_Escape) {
        // Zero marks the key as used up, so that no one else acts on it; the return also keeps it
        // from the base class, which handles the remaining keys.
        args.key = 0;
        close();
        return;
    }
    TFQuorForm_MV::keyDown(args);
}
