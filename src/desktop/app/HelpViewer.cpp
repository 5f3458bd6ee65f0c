/*
 * Shows the help file, or a built-in page about the viewer, in a single text browser. The
 * browser's signals enable and disable Back and Forward, and the actions call the browser's own
 * slots, so the window keeps no history itself. Both Show methods load their content first and
 * then show, raise and activate, which also brings an open viewer to the front. AppHelpViewer
 * hands out the shared window and makes a new one after a closed one has been destroyed.
 */
#include "app/HelpViewer.h"

#include <QAction>
#include <QPointer>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

#include "app/AppCommands.h"

namespace opt::desktop {

namespace {
// The page names the shortcuts that the constructor sets (Alt+Left, Alt+Right, Alt+Home and
// Ctrl+W), so a change to one has to be made in the other.
const char* const HelpOnHelpPage = R"(<html><body>
<h2>How to use Help</h2>
<p>The help viewer shows the OPT help file in a window of its own. You can keep it open
beside the program while you work; choosing a help command again brings it to the front.</p>
<h3>Moving around</h3>
<ul>
<li>Click an underlined link to go to the topic it names.</li>
<li><b>Back</b> (Alt+Left) returns to the topic you saw before; <b>Forward</b> (Alt+Right)
goes ahead again.</li>
<li><b>Contents</b> (Alt+Home) shows the list of topics at the top of the help file.</li>
<li>Scroll with the scroll bar, the mouse wheel, Page Up and Page Down.</li>
</ul>
<h3>Finding help from the program</h3>
<ul>
<li><b>Help &gt; Contents</b> (Ctrl+F1) in the setup and spreadsheet windows opens the
help file at its contents. The item is there only when the help file was found when the
program started.</li>
<li><b>F1</b> in the setup window, a spreadsheet window, a results window or a picture
opens the topic on that window; so does <b>Help &gt; Results</b> in a results window.</li>
<li><b>Help &gt; Help on Help</b> shows this page.</li>
</ul>
<h3>Copying help text</h3>
<p>Select text with the mouse and press Ctrl+C to copy it to the clipboard.</p>
<p>Close the viewer with its window's close button or Ctrl+W.</p>
</body></html>)";

QAction* AddAction(QToolBar* bar, const QString& text, const QKeySequence& keys) {
    QAction* action = bar->addAction(text);
    action->setShortcut(keys);
    return action;
}
}  // namespace

HelpViewer::HelpViewer() : browser_(new QTextBrowser(this)) {
    setObjectName("HelpViewer");
    setWindowTitle("OPT Help");
    setWindowIcon(AppIcon());
    // The viewer does not keep the program running once the frame is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    browser_->setObjectName("helpText");
    // Web links open in the desktop's browser instead of replacing the help text here.
    browser_->setOpenExternalLinks(true);
    setCentralWidget(browser_);

    QToolBar* bar = addToolBar("Navigation");
    bar->setMovable(false);
    QAction* back = AddAction(bar, "Back", QKeySequence(Qt::ALT | Qt::Key_Left));
    QAction* forward = AddAction(bar, "Forward", QKeySequence(Qt::ALT | Qt::Key_Right));
    QAction* contents = AddAction(bar, "Contents", QKeySequence(Qt::ALT | Qt::Key_Home));
    QAction* close = new QAction("Close", this);
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    // Close has no button on the bar. Adding the action to the window itself is what makes Ctrl+W
    // work.
    addAction(close);
    // A new browser has no history and signals only later changes, so both actions must start
    // disabled.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(contents, &QAction::triggered, browser_, &QTextBrowser::home);
    connect(close, &QAction::triggered, this, &QWidget::close);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    resize(720, 640);
}

void HelpViewer::ShowFile(const QString& path, const QString& topic) {
    QUrl url = QUrl::fromLocalFile(path);
    // The topic is given without its '#': the file help.html with the topic "results" becomes
    // help.html#results. An empty topic leaves the address without a fragment.
    if (!topic.isEmpty()) url.setFragment(topic);
    browser_->setSource(url);
    // The title is set again because ShowHelpOnHelp may have changed it.
    setWindowTitle("OPT Help");
    show();
    raise();
    activateWindow();
}

void HelpViewer::ShowHelpOnHelp() {
    // The page is set as text and has no address, so it gets no entry in the history. Clearing the
    // history first turns Back and Forward off while it is shown.
    browser_->clearHistory();
    browser_->setHtml(HelpOnHelpPage);
    setWindowTitle("How to use Help");
    show();
    raise();
    activateWindow();
}

HelpViewer* AppHelpViewer() {
    static QPointer<HelpViewer> viewer;
    // The pointer turns null by itself when the window is destroyed, so a deleted viewer is never
    // handed out.
    if (!viewer) {
        viewer = new HelpViewer;
        viewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    return viewer;
}

}  // namespace opt::desktop
