#pragma once
// TfHTML_Viewer: the HTML job report the CAM system writes beside its LST
// files, in a browser with "Zurück", "Vorwärts", an address box (the
// addresses visited, each once whatever its letter case) and "Beenden".
#include <QUrl>

#include "core/forms/quorform_mv.h"

class QComboBox;
class QPushButton;
class QTextBrowser;

class TfHTML_Viewer : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TfHTML_Viewer")
public:
    Q_INVOKABLE explicit TfHTML_Viewer(QWidget* owner = nullptr);

    // the browser goes to the address (a file path or a URL)
    void Navigieren(const QString& Adresse);

    QComboBox* cbAdresse;
    QPushButton* btnZurueck;
    QPushButton* btnVorwaerts;
    QPushButton* btnBeenden;
    QTextBrowser* WebBrowser1;

private:
    void navigiert(const QUrl& Adresse);
};
