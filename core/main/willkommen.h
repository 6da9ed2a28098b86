#pragma once
// TFWillkommen ("Willkommen zu Moltrevo"): the welcome window with its page
// and its quick links to the sample records of a new installation.
// TFInfo ("Info"): the window of changes and news of the program.
#include "core/forms/quorform_mv.h"

class QLabel;
class QPushButton;
class QTextBrowser;
class TWebBrowser;
namespace mv::comp { class TInfoPanel; }

class TFWillkommen : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFWillkommen(QWidget* owner = nullptr);

    TWebBrowser* WebBrowser_Willkommen;
    QLabel* lHotline;

    void _Seite_Laden(const QString& Adresse);
    // the actions of the links, by their captions
    void _Link_Ausfuehren(const QString& Caption);
    QStringList Links() const;
};

class TFInfo : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFInfo(QWidget* owner = nullptr);

    mv::comp::TInfoPanel* ipKopf;
    mv::comp::TInfoPanel* ipAenderungen;
    QTextBrowser* memInfo;
    QPushButton* btnSchliessen;
    QPushButton* btnInfoRtf;

    // the change-log page "ext_" + version (blanks and points as "_") +
    // ".htm" below the folder (a "/" is added when missing)
    void _Aenderungen_Laden(const QString& Ordner);

protected:
    void keyDown(mv::vcl::KeyEventArgs& args) override;
};
