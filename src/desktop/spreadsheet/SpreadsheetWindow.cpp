#include "spreadsheet/SpreadsheetWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QProgressBar>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QWindowStateChangeEvent>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "run/BrowseDialogs.h"
#include "spreadsheet/Calculator.h"
#include "spreadsheet/SheetGridView.h"
#include "spreadsheet/SpreadsheetWindows.h"
#include "spreadsheet/ValueDialogForm.h"

namespace opt::desktop {

namespace {
constexpr int TwipsPerPixel = 15;
// The frame around a child window's client area, in twips: the layout rules
// count in the window's outer size.
constexpr int FrameWidth = 120;
constexpr int FrameHeight = 390;
// The smallest outer size of a window in its normal state.
constexpr int MinimumWidth = 9000;
constexpr int MinimumHeight = 4096;

QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(left / TwipsPerPixel, top / TwipsPerPixel, std::max(width, 0) / TwipsPerPixel,
                 std::max(height, 0) / TwipsPerPixel);
}

// A small calculator drawn for the calculator button.
QIcon CalculatorIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(60, 60, 60));
    painter.setBrush(QColor(210, 210, 200));
    painter.drawRoundedRect(QRectF(2.5, 0.5, 11, 15), 1.5, 1.5);
    painter.setBrush(QColor(180, 220, 170));
    painter.drawRect(QRectF(4.5, 2.5, 7, 3));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 60, 60));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) painter.drawRect(QRect(5 + col * 2 + col, 7 + row * 2 + row, 2, 2));
    return QIcon(pixmap);
}

// Byte offsets into UTF-8 text and character positions in the box's text.
std::size_t BytesBefore(const QString& text, int position) {
    return static_cast<std::size_t>(text.left(position).toUtf8().size());
}
int PositionOf(const std::string& text, std::size_t bytes) {
    return static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(std::min(bytes, text.size()))).size());
}

// Whether a child window's state change only activated or deactivated it
// (neither minimised, maximised nor restored it).
bool ActivationOnly(QEvent* event, const QWidget* child) {
    const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState() & ~Qt::WindowActive;
    return before == (child->windowState() & ~Qt::WindowActive);
}
}  // namespace

SpreadsheetWindow::SpreadsheetWindow(int slot, QWidget* parent) : QWidget(parent) {
    setObjectName("Form1");
    QFont bold = font();
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);
    setWindowIcon(AppIcon());
    // The core addresses the window by its slot's name, from its caption on.
    AppUi().RegisterWindow(QString("Form1(%1)").arg(slot), this);
    sheet_ = std::make_unique<sheet::Sheet>(AppStore(), AppUi(), AppSheets(), slot);
    setWindowTitle(ToQt(sheet_->Caption()));
    BuildControls();
    BuildMenus();
    AddHelpKey(this, "spreadsheet");
    ConnectSheet();
    sheet_->Load();
    resize(Twips(MinimumWidth - FrameWidth), Twips(5835 - FrameHeight));
    Refresh();
}

SpreadsheetWindow::~SpreadsheetWindow() = default;

void SpreadsheetWindow::BuildControls() {
    grid_ = new SheetGridView(*sheet_, this);

    label_ = new QLabel(this);
    label_->setObjectName("Label1");
    label_->setFrameStyle(QFrame::Box | QFrame::Plain);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_->setIndent(4);

    progress_ = new QProgressBar(this);
    progress_->setObjectName("ProgressBar1");
    progress_->setRange(0, 100);
    progress_->hide();
    // The bar takes the status line's place while it shows.
    progress_->installEventFilter(this);

    editBox_ = new QLineEdit(ToQt(sheet_->EditBox().Text), this);
    editBox_->setObjectName("Text1");
    editBox_->setToolTip("Shows what is in current cell");

    calculator_ = new QToolButton(this);
    calculator_->setObjectName("butCalc");
    calculator_->setIcon(CalculatorIcon());
    calculator_->setToolTip("Click to open a calculator");
    calculator_->setVisible(!CalculatorPath().isEmpty());

    close_ = new QPushButton("&Close", this);
    close_->setObjectName("butClose");

    // The window sees every key before its controls.
    for (QWidget* control : std::initializer_list<QWidget*>{grid_, editBox_, calculator_, close_})
        control->installEventFilter(this);
}

QAction* SpreadsheetWindow::AddItem(QMenu* menu, const QString& name, const QString& text,
                                    const QKeySequence& shortcut, const std::function<void()>& handler) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // The shortcut works wherever the focus is inside this window, also
        // before the frame shows the menus.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    connect(action, &QAction::triggered, this, handler);
    actions_.insert(name, action);
    return action;
}

void SpreadsheetWindow::BuildMenus() {
    menus_ = new QMenuBar(this);
    menus_->setObjectName(ChildMenusName);
    menus_->setNativeMenuBar(false);
    menus_->hide();
    auto command = [this](void (sheet::Sheet::*member)()) {
        return [this, member] { Run([this, member] { (sheet_.get()->*member)(); }); };
    };
    auto fileCommand = [this](std::function<void(SpreadsheetWindow&)> SheetFileCommands::*member) {
        return [this, member] {
            if (FileCommands().*member) Run([this, member] { (FileCommands().*member)(*this); });
        };
    };

    QMenu* file = menus_->addMenu("&File");
    AddItem(file, "mnuNew", "&New", QKeySequence("Ctrl+N"), [] { NewSpreadsheet(); });
    AddItem(file, "mnuOpen", "&Open", QKeySequence("Ctrl+O"), fileCommand(&SheetFileCommands::open));
    AddItem(file, "mnuSave", "&Save", QKeySequence("Ctrl+S"), fileCommand(&SheetFileCommands::save));
    AddItem(file, "mnuSaveAs", "Save &As", QKeySequence("Ctrl+A"), fileCommand(&SheetFileCommands::saveAs));
    AddItem(file, "mnuClose", "&Close", QKeySequence(), [this] { CloseWindow(); });
    AddItem(file, "mnuExit", "E&xit", ExitKeys(), [] { ExitApplication(); });

    QMenu* edit = menus_->addMenu("&Edit");
    AddItem(edit, "mnuCopy", "&Copy", QKeySequence("Ctrl+C"), command(&sheet::Sheet::Copy));
    AddItem(edit, "mnuCut", "C&ut", QKeySequence("Ctrl+X"), command(&sheet::Sheet::Cut));
    AddItem(edit, "mnuPaste", "&Paste", QKeySequence("Ctrl+V"), command(&sheet::Sheet::Paste));
    AddItem(edit, "mnuDelete", "&Delete", QKeySequence(), command(&sheet::Sheet::DeleteCells));
    edit->addSeparator();
    AddItem(edit, "mnuErase", "&Erase", QKeySequence(), command(&sheet::Sheet::Erase));
    edit->addSeparator();
    // Ctrl+Z undoes as well, as in every other program.
    AddItem(edit, "mnuUndo", "&Undo", QKeySequence("Ctrl+U"), command(&sheet::Sheet::PopUndo))
        ->setShortcuts({QKeySequence("Ctrl+U"), QKeySequence("Ctrl+Z")});
    edit->addSeparator();
    AddItem(edit, "mnuGoto", "&Go to", QKeySequence("Ctrl+G"), command(&sheet::Sheet::GoTo));
    edit->addSeparator();
    AddItem(edit, "mnuCalculator", "C&alculator", QKeySequence("F9"), command(&sheet::Sheet::Calculator));

    QMenu* options = menus_->addMenu("&Options");
    QMenu* freeze = options->addMenu("&Freeze Titles");
    AddItem(freeze, "mnuHeadings", "Column &Headings", QKeySequence("Ctrl+H"), command(&sheet::Sheet::FreezeHeadings));
    AddItem(freeze, "mnuStubs", "Row S&tubs", QKeySequence("Ctrl+T"), command(&sheet::Sheet::FreezeStubs));
    AddItem(freeze, "mnuBoth", "&Both", QKeySequence("Ctrl+B"), command(&sheet::Sheet::FreezeBoth));
    options->addSeparator();
    AddItem(options, "mnuInsert", "&Insert row(s) cols(s)", QKeySequence("Ctrl+I"),
            command(&sheet::Sheet::InsertRowsCols));
    AddItem(options, "mnuDeleteRowsCols", "&Delete row(s) col(s)", QKeySequence("Ctrl+D"),
            command(&sheet::Sheet::DeleteRowsCols));
    AddItem(options, "mnuResize", "&Resize", QKeySequence("Ctrl+R"), command(&sheet::Sheet::Resize));
    options->addSeparator();
    QMenu* format = options->addMenu("&Number Format");
    AddItem(format, "mnuScientific", "&Scientific", QKeySequence(), command(&sheet::Sheet::NumberFormatScientific));
    AddItem(format, "mnuDecimal", "&Decimal", QKeySequence(), command(&sheet::Sheet::NumberFormatDecimal));
    AddItem(format, "mnuNoFormat", "&No formatting", QKeySequence(), command(&sheet::Sheet::NumberFormatNone));
    options->addSeparator();
    AddItem(options, "mnuDisableUndo", "Disable &Undo", QKeySequence(), command(&sheet::Sheet::ToggleDisableUndo));
    for (const char* tick : {"mnuHeadings", "mnuStubs", "mnuBoth", "mnuDisableUndo"}) Action(tick)->setCheckable(true);

    QMenu* window = menus_->addMenu("&Window");
    AddItem(window, "mnuCascade", "&Cascade", QKeySequence("Shift+F5"), [] { CascadeWindows(); });
    AddItem(window, "mnuTile", "&Tile", QKeySequence("Shift+F4"), [] { TileWindows(); });
    AddItem(window, "mnuArrange", "&Arrange Icons", QKeySequence(), [] { ArrangeIcons(); });

    QMenu* help = menus_->addMenu("&Help");
    AddItem(help, "mnuHelpOnHelp", "&Help on Help", QKeySequence(), [] { ShowHelpOnHelp(); });
    AddItem(help, "mnuContents", "&Contents", QKeySequence("Ctrl+F1"), [] { ShowHelpContents("spreadsheet"); })
        ->setVisible(AppStartup().HelpFound);
    AddItem(help, "mnuAbout", "&About", QKeySequence(), [] { ShowAboutBox(); });
}

void SpreadsheetWindow::ConnectSheet() {
    sheet::SheetHooks& hooks = sheet_->Hooks;
    hooks.showValueDialog = [](sheet::ValueDialog& values) {
        Form2().Run(values);
        RepaintFrame();  // before a Resize or a format of a large sheet
    };
    hooks.save = [this](sheet::Sheet&) {
        if (FileCommands().save)
            FileCommands().save(*this);
        else
            AppStore().StatusCode = -1;  // nothing can save: the sheet stays as it is
    };
    hooks.putClipboard = [](const std::string& text) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard) return false;
        clipboard->clear();
        clipboard->setText(ToQt(text));
        return true;
    };
    hooks.takeClipboard = []() -> std::optional<std::string> {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
        if (!data || !data->hasText()) return std::nullopt;
        return FromQt(data->text());
    };
    hooks.startCalculator = [] { return StartCalculator(); };
    // Erase also forgets the name the shared open dialog would preselect.
    hooks.clearOpenDialogName = [] { SharedDialogResult().clear(); };
    hooks.textWidth = [this](const std::string& text) {
        // A cell shows its text between margins on both sides and a grid
        // line; a fixed cell (a frozen heading, a row number) between the
        // header's margins, which may be wider.
        const int cellMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 1;
        const int headerMargin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid_);
        const int margin = std::max(cellMargin, headerMargin);
        return (fontMetrics().horizontalAdvance(ToQt(text)) + 2 * margin + 1) * TwipsPerPixel;
    };
    hooks.fontTextWidth = [this](const std::string& text) {
        return fontMetrics().horizontalAdvance(ToQt(text)) * TwipsPerPixel;
    };
    hooks.showChanges = [this] { Refresh(); };

    connect(grid_, &SheetGridView::cellPressed, this, [this] { Run([this] { sheet_->ClickCell(); }); });
    connect(grid_, &SheetGridView::sheetEdited, this, [this] { Refresh(); });
    connect(editBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.contains('\t') || text.contains('\n') || text.contains('\r')) {
            // A block pasted by the box's own menu or the middle button goes
            // into the grid, as Edit > Paste puts it there.
            PasteIntoGrid(text);
            return;
        }
        sheet_->EditBoxTyped(FromQt(text));
        EditBoxSelectionMoved();  // the caret moved with the typing
        Refresh();
    });
    connect(editBox_, &QLineEdit::selectionChanged, this, [this] { EditBoxSelectionMoved(); });
    connect(editBox_, &QLineEdit::cursorPositionChanged, this, [this] { EditBoxSelectionMoved(); });
    connect(calculator_, &QToolButton::clicked, this, [this] { Run([this] { sheet_->Calculator(); }); });
    connect(close_, &QPushButton::clicked, this, [this] { CloseWindow(); });
}

void SpreadsheetWindow::PasteIntoGrid(const QString& edited) {
    // The pasted text is what the box gained between what it kept of its
    // text before and after the selection.
    const QString before = ToQt(sheet_->EditBox().Text);
    qsizetype head = 0;
    while (head < before.size() && head < edited.size() && before[head] == edited[head]) ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < edited.size() - head &&
           before[before.size() - 1 - tail] == edited[edited.size() - 1 - tail])
        ++tail;
    const std::string pasted = FromQt(edited.mid(head, edited.size() - head - tail));
    Run([this, &pasted] { sheet_->PasteText(pasted); });
}

void SpreadsheetWindow::Run(const std::function<void()>& command) {
    command();
    Refresh();
}

void SpreadsheetWindow::Refresh() {
    refreshing_ = true;
    grid_->SyncFromSheet();
    if (label_->text() != ToQt(sheet_->StatusText())) {
        label_->setText(ToQt(sheet_->StatusText()));
        LayOut();  // a longer size widens the status line
    }
    RefreshEditBox();
    Action("mnuUndo")->setEnabled(sheet_->UndoEnabled());
    Action("mnuHeadings")->setChecked(sheet_->HeadingsTicked());
    Action("mnuStubs")->setChecked(sheet_->StubsTicked());
    Action("mnuBoth")->setChecked(sheet_->BothTicked());
    Action("mnuDisableUndo")->setChecked(sheet_->UndoDisabledTicked());
    if (windowTitle() != ToQt(sheet_->Caption())) setWindowTitle(ToQt(sheet_->Caption()));
    refreshing_ = false;
}

void SpreadsheetWindow::RefreshEditBox() {
    const sheet::EditBoxState& box = sheet_->EditBox();
    const QString text = ToQt(box.Text);
    const QSignalBlocker blocker(editBox_);
    if (editBox_->text() != text) editBox_->setText(text);
    const int start = PositionOf(box.Text, box.SelStart);
    const int length = PositionOf(box.Text, box.SelStart + box.SelLength) - start;
    const int shownStart = editBox_->hasSelectedText() ? editBox_->selectionStart() : editBox_->cursorPosition();
    const int shownLength = static_cast<int>(editBox_->selectedText().size());
    if (start == shownStart && length == shownLength) return;
    if (length > 0)
        editBox_->setSelection(start, length);
    else
        editBox_->setCursorPosition(start);
}

void SpreadsheetWindow::EditBoxSelectionMoved() {
    if (refreshing_) return;
    const QString text = editBox_->text();
    const int start = editBox_->hasSelectedText() ? editBox_->selectionStart() : editBox_->cursorPosition();
    const std::size_t first = BytesBefore(text, start);
    const std::size_t last = BytesBefore(text, start + static_cast<int>(editBox_->selectedText().size()));
    sheet_->EditBoxSelect(first, last - first);
}

void SpreadsheetWindow::Activated() {
    // "Form1" is always the active spreadsheet window.
    AppUi().RegisterWindow("Form1", this);
    Run([this] { sheet_->Activate(); });
}

void SpreadsheetWindow::CloseWindow() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

bool SpreadsheetWindow::MayClose() {
    if (!closeAgreed_) closeAgreed_ = !FileCommands().closeRequest || FileCommands().closeRequest(*this);
    return closeAgreed_;
}

void SpreadsheetWindow::closeEvent(QCloseEvent* event) {
    if (!MayClose()) {
        event->ignore();
        return;
    }
    sheet_->Closed();
    event->accept();
}

void SpreadsheetWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void SpreadsheetWindow::LayOut() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && frame->isMinimized()) return;
    const int width = this->width() * TwipsPerPixel + FrameWidth;
    const int height = this->height() * TwipsPerPixel + FrameHeight;
    const int gridTop = 120;
    const int gridHeight = std::max(height - gridTop - 1000, 0);
    grid_->setGeometry(TwipsRect(120, gridTop, width - 315, gridHeight));
    const int row = gridTop + gridHeight + 120;
    // The status line shows the whole size of a large sheet; the edit box
    // gives up the room it needs.
    const int extra = std::max((label_->sizeHint().width() + 8) * TwipsPerPixel - 2415, 0);
    label_->setGeometry(TwipsRect(120, row, 2415 + extra, 375));
    progress_->setGeometry(TwipsRect(120, row, 2415 + extra, 255));
    editBox_->setGeometry(TwipsRect(2760 + extra, row, width - 4905 - extra, 375));
    calculator_->setGeometry(TwipsRect(width - 2070, row, 375, 400));
    close_->setGeometry(TwipsRect(width - 1575, row, 1335, 375));
}

void SpreadsheetWindow::KeepMinimumSize(QWidget* frame) {
    auto* child = qobject_cast<QMdiSubWindow*>(frame);
    if (!child || child->isMinimized() || child->isMaximized()) return;
    const QSize least(Twips(MinimumWidth), Twips(MinimumHeight));
    if (child->width() < least.width() || child->height() < least.height())
        child->resize(child->size().expandedTo(least));
}

bool SpreadsheetWindow::MatchesMenuShortcut(const QKeyEvent* event) const {
    const QKeySequence pressed(event->keyCombination());
    for (const QAction* action : actions_)
        for (const QKeySequence& shortcut : action->shortcuts())
            if (shortcut.matches(pressed) == QKeySequence::ExactMatch) return true;
    return false;
}

bool SpreadsheetWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        // Resized again once this resize is over: a child window resized from
        // within its own resize lays its contents out at the size it had
        // before, and shows an empty frame.
        if (event->type() == QEvent::Resize)
            QMetaObject::invokeMethod(this, [this] { KeepMinimumSize(parentWidget()); }, Qt::QueuedConnection);
        // Maximising or restoring moves the focus to the window's next
        // control, in several steps; the keys stay where the user had them.
        // A change of activation alone is no such step: the keys go with
        // the window the user (or the program) activated.
        if (event->type() == QEvent::WindowStateChange && !stateChanging_ && !ActivationOnly(event, parentWidget())) {
            stateChanging_ = true;
            QWidget* focused = QApplication::focusWidget();
            QPointer<QWidget> keys(focused && isAncestorOf(focused) ? focused : nullptr);
            QMetaObject::invokeMethod(
                this,
                [this, keys] {
                    stateChanging_ = false;
                    if (keys && keys->isVisible() && isActiveWindow() && QApplication::focusWidget() != keys)
                        keys->setFocus(Qt::OtherFocusReason);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
    if (watched == progress_) {
        if (event->type() == QEvent::Show) label_->hide();
        if (event->type() == QEvent::Hide) label_->show();
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // A click that brings the focus into the edit box selects its whole
        // text, as Tab does, unless the user dragged over a part of it.
        if (watched == editBox_ && selectOnRelease_) {
            selectOnRelease_ = false;
            if (!editBox_->hasSelectedText()) editBox_->selectAll();
        }
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The Delete key runs Edit > Delete wherever it is pressed, then goes on to the control.
        if (key == Qt::Key_Delete) Run([this] { sheet_->DeleteCells(); });
        // F2 edits the current cell in the edit box; there Escape takes the
        // edit back and Enter keeps it, both returning to the grid.
        if (watched == grid_ && key == Qt::Key_F2) {
            Run([this] { sheet_->EditInBox(); });
            return true;
        }
        if (watched == editBox_ && key == Qt::Key_Escape) {
            Run([this] { sheet_->EditBoxEscape(); });
            return true;
        }
        if (watched == editBox_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            Run([this] { sheet_->EditBoxEnter(); });
            return true;
        }
        break;
    }
    case QEvent::ShortcutOverride:
        // The menus' shortcuts come before the edit box's own keys.
        if (watched == editBox_ && MatchesMenuShortcut(static_cast<QKeyEvent*>(event))) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::FocusIn: {
        // Switching windows or opening a menu does not move the focus within the window.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool within = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
        // The mouse button that brought the focus places the caret when it is
        // pressed; its release selects the text again.
        if (watched == editBox_) selectOnRelease_ = reason == Qt::MouseFocusReason;
        if (watched == editBox_ && (within || !sheet_->EditBox().Focused))
            Run([this] { sheet_->EditBoxFocusIn(); });
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (watched == editBox_ && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            sheet_->EditBoxFocusOut();
        break;
    }
    default: break;
    }
    return false;
}

}  // namespace opt::desktop
