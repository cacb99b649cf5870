// The page view on a small book built into a real window offscreen: pages, style sheets and
// pictures read through the archive, links of every kind, the history and its actions, titles,
// finding text, panning and aligned text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QWheelEvent>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "book_folder.h"
#include "core/convert.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "core/test_support.h"
#include "ui/controls/sk_label.h"
#include "ui/script/sk_stract.h"
#include "ui/views/html_viewer.h"
#include "ui/views/sk_html.h"
#include "ui/window/sk_form.h"

using namespace remont;
using core::operator""_cp;

namespace page_view {

// Records what would go to the desktop's opener instead of starting it.
class ShellRecorder : public QObject {
  Q_OBJECT

 public:
  // Registers this object as the handler for the four schemes, so any QDesktopServices::openUrl
  // call for them reaches Open instead of starting an outside program. Every address meant for the
  // desktop is caught while the recorder lives, which is why the link tests create one on the
  // stack.
  ShellRecorder() {
    for (const char* scheme : {"http", "https", "ftp", "file"})
      QDesktopServices::setUrlHandler(scheme, this, "Open");
  }
  // Unregisters the same four schemes, so no handler is left pointing at a destroyed recorder when
  // the next test opens an address.
  ~ShellRecorder() override {
    for (const char* scheme : {"http", "https", "ftp", "file"})
      QDesktopServices::unsetUrlHandler(scheme);
  }
  // Full address strings in the order received. The link test clears this list before each case
  // and checks only how the single entry ends.
  std::vector<std::string> opened;

 public slots:
  // Qt calls this by the name given in the constructor through the meta-object system. It must
  // stay a slot, and the moc include at the end of the file must stay, or addresses stop arriving
  // here.
  void Open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }
};

}  // namespace page_view

namespace {

using page_view::ShellRecorder;

// Script for every test: a 500 by 420 form and view H, whose title goes to label T1 through
// label_title on the view's side. It also has view H2, placed 310 down with move_cursor=1, which
// the pan test expects to turn pan mode on. Label T2 names H2 itself through html_title, so the
// title link is exercised from both sides.
const char* const kScript =
    "[Main]\ntype=form\nwidth=500\nheight=420\n"
    "[T1]\ntype=label\n"
    "[H]\ntype=html\nwidth=400\nheight=300\nlabel_title=T1\n"
    "[H2]\ntype=html\ntop=310\nwidth=400\nheight=100\nmove_cursor=1\n"
    "[T2]\ntype=label\nhtml_title=H2\n";

// A page whose anchor "a" lies far below the view's height.
std::string LongPage() {
  // 120 paragraphs on each side of anchor "a" put it far below a 300-pixel view. Jumping there
  // gives a nonzero position with scroll range left above and below, which the zoom test needs to
  // compare relative places.
  std::string html = "<html><body>";
  for (int i = 0; i < 120; ++i) html += "<p>строка " + std::to_string(i) + "</p>";
  html += "<p><a name=\"a\">Метка</a></p>";
  for (int i = 0; i < 120; ++i) html += "<p>ещё " + std::to_string(i) + "</p>";
  return html + "</body></html>";
}

// A page far wider and taller than the view.
std::string WidePage() {
  // A table 3000 wide with 200 lines forces both scroll bars in either view. The pan test relies
  // on both maxima exceeding 100.
  std::string html = "<html><body><table width=\"3000\"><tr><td>";
  for (int i = 0; i < 200; ++i) html += "<p>line " + std::to_string(i) + "</p>";
  return html + "</td></tr></table></body></html>";
}

// Each test gets a fresh book, a sink catching shown messages, and a form built from kScript and
// shown on screen. view_ points at view H, and actions_ collects what the script itself does not
// handle.
class PageView : public ::testing::Test {
 protected:
  void SetUp() override {
    // The book holds these files under backslash names. a.htm reaches its style sheet through
    // "../css", and refers to one picture that exists and one that does not. gif.htm has no title
    // and a missing gif. find.htm spells the same word in three cases. In zoom.htm only the first
    // paragraph has an explicit size, and only the second picture has one.
    ASSERT_TRUE(folder_.Pack(
        {{"struct_p.txt", kScript},
         {"pages\\a.htm",
          "<html><head><title>Страница А</title>"
          "<link rel=\"stylesheet\" type=\"text/css\" href=\"../css/style.css\"></head><body>"
          "<p class=\"red\">Красный</p><img src=\"pic.png\"><img src=\"none.png\"></body></html>"},
         {"css\\style.css", ".red { color: #ff0000; }"},
         {"pages\\b.htm", "<html><head><title>Страница Б</title></head><body>Б</body></html>"},
         {"pages\\gif.htm", "<html><body>gif<img src=\"none.gif\"></body></html>"},
         {"pages\\long.htm", LongPage()},
         {"pages\\wide.htm", WidePage()},
         {"find.htm",
          "<html><body><p>двигатель один</p><p>ДВИГАТЕЛЬ два</p><p>Двигатель три</p>"
          "</body></html>"},
         {"cp.htm", "<html><body><p>Двигатель</p></body></html>"},
         {"pages\\zoom.htm",
          "<html><body><p style=\"font-size:10pt\">мелко</p><p>обычно</p>"
          "<img src=\"pic.png\"><img src=\"pic.png\" width=\"10\" height=\"8\"></body></html>"}}));
    // Binary files and pages kept in their own bytes lie beside the book as loose files.
    const test::TempDir& dir = folder_.Dir();
    // The picture lies loose beside pages\a.htm and pages\zoom.htm, which name it relatively;
    // every size check expects 30 by 20.
    dir.Write("pages/pic.png", test::PictureBytes(30, 20));
    // The same bytes under a .jpeg name. The link test expects a page showing this file to hold a
    // 30 by 20 picture.
    dir.Write("pages/pic.jpeg", test::PictureBytes(30, 20));
    // Kept loose so the UTF-8 bytes of this literal reach the view as written. The charset test
    // reads this page against cp.htm from the book.
    dir.Write("u8.htm",
              "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
              "charset=utf-8\"></head><body><p>Двигатель</p></body></html>");
    // Twenty-five titled pages, five more than the history keeps, so the history test can see the
    // oldest five dropped.
    for (int i = 0; i < 25; ++i)
      dir.Write("h/p" + std::to_string(i) + ".htm", "<html><head><title>P" + std::to_string(i) +
                                                        "</title></head><body>page " +
                                                        std::to_string(i) + "</body></html>");

    // Controls exist only after Build, so GetHtml must come after it. The callback records the
    // names of actions the script leaves unhandled, which the link cases compare.
    stract_ = std::make_unique<ui::TSkStract>(&form_, "struct_p.txt");
    stract_->OnUnhandledAction = [this](core::RHelpAction& a) { actions_.push_back(a.Action); };
    stract_->Build();
    view_ = stract_->GetHtml("H");
    ASSERT_NE(view_, nullptr);
    // Scroll-bar visibility, layout, keys and mouse events need a window actually exposed. Checks
    // made before the wait could see an unmapped form.
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  }

  // The page shown, relative to the program folder ("pages\a.htm").
  static std::string Page(ui::TSkHtml* view) {
    // CurrentFile gives a full path. ProgramRelativeName brings it back to the form LoadPage
    // takes, so comparisons use names such as "pages\b.htm".
    return core::ProgramRelativeName(view->Viewer()->CurrentFile());
  }
  static std::string Text(ui::TSkHtml* view) {
    // The document's plain text as UTF-8, matched against the UTF-8 literals of this file.
    return ui::THtmlViewer::Of(view->Viewer())->toPlainText().toStdString();
  }
  // The block holding the text (UTF-8), or an invalid block.
  static QTextBlock BlockOf(ui::TSkHtml* view, const char* text) {
    // Linear scan from the first block that returns the first block containing the text. The
    // default-constructed block it returns otherwise is invalid, which callers assert against.
    const QString wanted = QString::fromUtf8(text);
    for (QTextBlock b = ui::THtmlViewer::Of(view->Viewer())->document()->begin(); b.isValid();
         b = b.next())
      if (b.text().contains(wanted)) return b;
    return {};
  }
  static void Click(ui::TSkHtml* view, const std::string& link) {
    // Emits the viewer's signal directly, so link routing is tested without hit-testing drawn
    // text. The link goes in as written, including forms such as "#a" and "$go_main".
    emit ui::THtmlViewer::Of(view->Viewer())->anchorClicked(QUrl(QString::fromStdString(link)));
  }
  static void Mouse(ui::TSkHtml* view, QEvent::Type type, QPoint at) {
    QWidget* viewport = ui::THtmlViewer::Of(view->Viewer())->viewport();
    // The left button is held during press and move but not after release, and a move reports no
    // button of its own. sendEvent delivers synchronously, so scroll values can be checked right
    // after each call.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, at, viewport->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  }

  // Members are destroyed in reverse order: stract_ before form_, and folder_ last, so the book's
  // files outlive every control that reads them.
  test::BookFolder folder_;
  test::RecordingSink sink_;
  ui::TSkForm form_;
  std::unique_ptr<ui::TSkStract> stract_;
  ui::TSkHtml* view_ = nullptr;
  std::vector<std::string> actions_;
};

// Explicit font sizes of the text fragments and the picture sizes of a document, in order.
struct TSizes {
  // Only fragments with an explicit point size are kept. Text using the default font is skipped,
  // so zoom.htm yields a single entry.
  std::vector<double> points;
  std::vector<QSizeF> pictures;
};

TSizes SizesOf(QTextDocument* doc) {
  TSizes sizes;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      if (f.isImageFormat()) {
        const QTextImageFormat image = f.toImageFormat();
        QSizeF size(image.width(), image.height());
        // QTextImageFormat reports width 0 when the tag gave none. The size then comes from the
        // loaded resource, in device-independent units.
        if (size.width() <= 0) {
          // No size of its own: the picture's size in the page is its pixels by its ratio.
          const QImage picture =
              doc->resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
          size = QSizeF(picture.size()) / picture.devicePixelRatio();
        }
        sizes.pictures.push_back(size);
      } else if (f.hasProperty(QTextFormat::FontPointSize)) {
        sizes.points.push_back(f.fontPointSize());
      }
    }
  return sizes;
}

// Picture sizes equal within the pixel a resampled picture is rounded to.
void ExpectSizes(const std::vector<QSizeF>& got, const std::vector<QSizeF>& want) {
  // A count mismatch stops the check before any indexing. The 0.51 tolerance admits a half-pixel
  // rounding either way, for example 37 or 38 against an expected 37.5.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].width(), want[i].width(), 0.51) << i;
    EXPECT_NEAR(got[i].height(), want[i].height(), 0.51) << i;
  }
}

TEST_F(PageView, ZoomScalesTextAndPicturesForEveryViewForTheSession) {
  struct TZoomReset {
    // Zoom is static and outlives the test. The guard restores 1.0 even when an ASSERT returns
    // early, so later tests start unzoomed.
    ~TZoomReset() { ui::THtmlViewer::SetZoom(1.0); }
  } reset;
  ui::THtmlViewer* viewer = ui::THtmlViewer::Of(view_->Viewer());
  // Read before any zoom, so the default-font check compares against the unzoomed size.
  const double basePoints = viewer->document()->defaultFont().pointSizeF();
  view_->LoadPage("pages\\zoom.htm");
  const TSizes before = SizesOf(viewer->document());
  // At 100 %: the 10 pt paragraph, the picture's own 30 by 20, and the tag's 10 by 8.
  ASSERT_EQ(before.points, std::vector<double>{10.0});
  ASSERT_EQ(before.pictures, (std::vector<QSizeF>{{30, 20}, {10, 8}}));

  // Ctrl++ twice: 110 %, then 125 %.
  QTest::keyClick(viewer, Qt::Key_Plus, Qt::ControlModifier);
  // Ctrl+= also zooms in. The steps 1.0 to 1.1 to 1.25 show that the steps are not a fixed ratio.
  QTest::keyClick(viewer, Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(ui::THtmlViewer::Zoom(), 1.25);
  const TSizes zoomed = SizesOf(viewer->document());
  // Everything scales by 1.25: 10 pt becomes 12.5 pt, 30 by 20 becomes 37.5 by 25, and 10 by 8
  // becomes 12.5 by 10.
  EXPECT_EQ(zoomed.points, std::vector<double>{12.5});
  ExpectSizes(zoomed.pictures, {{37.5, 25}, {12.5, 10}});
  EXPECT_DOUBLE_EQ(viewer->document()->defaultFont().pointSizeF(), basePoints * 1.25);

  // Ctrl+wheel goes one step on; a page loaded later, and the other view, show the same zoom.
  QWheelEvent wheel(QPointF(10, 10), viewer->viewport()->mapToGlobal(QPoint(10, 10)), QPoint(),
                    QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  // One upward notch of 120 with Ctrl takes one step, from 1.25 to 1.5.
  QApplication::sendEvent(viewer->viewport(), &wheel);
  EXPECT_DOUBLE_EQ(ui::THtmlViewer::Zoom(), 1.5);
  // A view that was never zoomed directly still loads at 10 times 1.5, which is 15 pt, so zoom
  // belongs to all views. Reloading in H gives 45 by 30 and 15 by 12.
  ui::TSkHtml* other = stract_->GetHtml("H2");
  other->LoadPage("pages\\zoom.htm");
  EXPECT_EQ(SizesOf(ui::THtmlViewer::Of(other->Viewer())->document()).points,
            std::vector<double>{15.0});
  view_->LoadPage("pages\\b.htm");
  view_->LoadPage("pages\\zoom.htm");
  ExpectSizes(SizesOf(viewer->document()).pictures, {{45, 30}, {15, 12}});

  // The place in a long page stays where it was.
  view_->LoadPage("pages\\long.htm#a");
  QScrollBar* bar = viewer->verticalScrollBar();
  // The anchor's place as a fraction of the scroll range must survive stepping down to 1.25 within
  // 2 %.
  const double place = double(bar->value()) / bar->maximum();
  QTest::keyClick(viewer, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(ui::THtmlViewer::Zoom(), 1.25);
  EXPECT_NEAR(double(bar->value()) / bar->maximum(), place, 0.02);

  // Ctrl+0: the pages' own size again.
  QTest::keyClick(viewer, Qt::Key_0, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(ui::THtmlViewer::Zoom(), 1.0);
  view_->LoadPage("pages\\zoom.htm");
  EXPECT_EQ(SizesOf(viewer->document()).pictures, before.pictures);
  // No message appears anywhere through the zoom changes and reloads.
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(PageView, StyleSheetsAndPicturesComeThroughTheBook) {
  view_->LoadPage("pages\\a.htm");
  EXPECT_EQ(Page(view_), "pages\\a.htm");
  // The style sheet in another folder colours the class.
  const QTextBlock red = BlockOf(view_, "Красный");
  ASSERT_TRUE(red.isValid());
  // Pure red proves that the sheet in the sibling folder was read and applied to class "red".
  EXPECT_EQ(red.begin().fragment().charFormat().foreground().color(), QColor(255, 0, 0));
  // The picture beside the page is read; the missing one is left out without a message.
  QTextDocument* doc = ui::THtmlViewer::Of(view_->Viewer())->document();
  // The resource is looked up by the relative name written in the page and must decode to the 30
  // by 20 picture.
  const QVariant picture = doc->resource(QTextDocument::ImageResource, QUrl("pic.png"));
  ASSERT_EQ(picture.userType(), QMetaType::QImage);
  EXPECT_EQ(picture.value<QImage>().deviceIndependentSize(), QSizeF(30, 20));
  // Left out: a transparent pixel, so that the document puts no picture of its own there.
  const QImage none = doc->resource(QTextDocument::ImageResource, QUrl("none.png")).value<QImage>();
  // A missing png becomes a 1 by 1 transparent image, so the document draws no placeholder of its
  // own. Painting with grab must still leave the sink empty, unlike the missing gif.
  EXPECT_EQ(none.size(), QSize(1, 1));
  EXPECT_EQ(qAlpha(none.pixel(0, 0)), 0);
  form_.grab();  // lays out and paints the page
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(PageView, MissingPageThrowsAndThePageShownStays) {
  view_->LoadPage("pages\\a.htm");
  try {
    view_->LoadPage("pages\\nope.htm#x");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    // The message is the cp1251 prefix followed by the name without its "#x" anchor.
    EXPECT_EQ(std::string(e.what()), std::string("Не найден файл: "_cp) + "pages\\nope.htm");
  }
  // After the failure, the previous page, its text and its single history entry all remain.
  EXPECT_EQ(Page(view_), "pages\\a.htm");
  EXPECT_NE(Text(view_).find("Красный"), std::string::npos);
  EXPECT_EQ(view_->Viewer()->HistoryFiles().size(), 1u);
}

TEST_F(PageView, PagesAreDecodedByTheirDeclaredCharsetElseAsCp1251) {
  view_->LoadPage("u8.htm");
  EXPECT_NE(Text(view_).find("Двигатель"), std::string::npos);
  view_->LoadPage("cp.htm");
  EXPECT_NE(Text(view_).find("Двигатель"), std::string::npos);
}

TEST_F(PageView, AnchorsScrollFromTheNameAndWithinThePage) {
  // Any address wrongly handed to the desktop lands in the recorder instead.
  ShellRecorder shell;
  view_->LoadPage("pages\\long.htm#a");
  EXPECT_EQ(Page(view_), "pages\\long.htm");
  const int atAnchor = view_->DocPosition();
  EXPECT_GT(atAnchor, 0);
  // The html_go_top action returns to 0, so each following click must scroll back to the anchor.
  stract_->RunAction("html_go_top*H");
  EXPECT_EQ(view_->DocPosition(), 0);
  Click(view_, "#a");
  EXPECT_EQ(view_->DocPosition(), atAnchor);
  stract_->RunAction("html_go_top*H");
  Click(view_, "long.htm#a");  // the page shown, named with an anchor
  EXPECT_EQ(view_->DocPosition(), atAnchor);
  // Neither "#a" nor "long.htm#a" adds a history entry, because both stay on the page shown.
  EXPECT_EQ(view_->Viewer()->HistoryFiles().size(), 1u);
}

TEST_F(PageView, EveryLinkKindGoesWhereItBelongs) {
  ShellRecorder shell;
  const std::string a = "pages\\a.htm";
  struct Case {
    std::string prefix;
    bool pictureWindow;
    std::string link;
    std::vector<std::string> actions;
    std::string pageAfter;
    std::string shellGets;  // the end of the address handed to the desktop, or empty
  } cases[] = {
      {"", true, "$go_main", {"go_main"}, a, ""},
      {"pre", true, "$go_main", {"pre*go_main"}, a, ""},
      {"", false, "pic.jpg", {"pic.jpg"}, a, ""},
      {"pre", false, "pic.jpg", {"pre*pic.jpg"}, a, ""},
      {"", true, "HTTP://example.org/x.htm", {}, a, "example.org/x.htm"},
      {"", true, "clip.swf", {"swf*" + core::ProgramPath("pages\\clip.swf")}, a, ""},
      {"", true, "b.htm", {}, "pages\\b.htm", ""},
      {"", true, "b.htm#top", {}, "pages\\b.htm", ""},
      {"", true, "pic.jpeg", {}, "pages\\pic.jpeg", "pic.jpeg"},
      {"", true, "notes.txt", {}, a, "notes.txt"},
  };
  // Each case reloads a.htm, sets the action prefix and the picture-window flag, and clears both
  // records. From the table: "$" links become actions, prefixed "pre*" when set. Picture links
  // without a picture window become actions too. Web addresses and .txt go to the desktop, and
  // .swf becomes "swf*" with its full path. .htm loads in the view, and .jpeg does both.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix + " " + c.link);
    view_->LoadPage(a);
    view_->FAction = c.prefix;
    view_->FPictureWindow = c.pictureWindow;
    actions_.clear();
    shell.opened.clear();
    Click(view_, c.link);
    EXPECT_EQ(actions_, c.actions);
    EXPECT_EQ(Page(view_), c.pageAfter);
    if (c.shellGets.empty()) {
      EXPECT_TRUE(shell.opened.empty());
    } else {
      ASSERT_EQ(shell.opened.size(), 1u);
      EXPECT_TRUE(shell.opened[0].ends_with(c.shellGets)) << shell.opened[0];
    }
  }
  // The picture page shows the picture.
  view_->LoadPage(a);
  // The picture page keeps the image under the book URL of its full path, not the relative name.
  Click(view_, "pic.jpeg");
  const QVariant shown =
      ui::THtmlViewer::Of(view_->Viewer())
          ->document()
          ->resource(QTextDocument::ImageResource,
                     ui::THtmlViewer::BookUrl(core::ProgramPath("pages\\pic.jpeg")));
  EXPECT_EQ(shown.value<QImage>().deviceIndependentSize(), QSizeF(30, 20));
  // Web addresses in any case are handled and never followed by the viewer.
  for (const char* web : {"HTTP://X.RU", "Ftp://files", "see http:x"}) {
    bool handled = false;
    view_->Viewer()->OnLinkClick(web, handled);
    EXPECT_TRUE(handled) << web;
  }
}

TEST_F(PageView, PictureLinksGoToThePictureViewerWhenItIsSet) {
  std::vector<std::pair<std::string, std::string>> shown;
  // A static hook: while set, a picture link reaches it with the current page's full path and the
  // link as written. The page stays, and no action is raised. The guard clears the hook for later
  // tests.
  ui::TSkHtml::ShowPictureViewer = [&](const std::string& page, const std::string& picture) {
    shown.emplace_back(page, picture);
  };
  struct Reset {
    ~Reset() { ui::TSkHtml::ShowPictureViewer = nullptr; }
  } reset;
  view_->LoadPage("pages\\a.htm");
  Click(view_, "pic.png");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, view_->Viewer()->CurrentFile());
  EXPECT_EQ(shown[0].second, "pic.png");
  EXPECT_EQ(Page(view_), "pages\\a.htm");
  EXPECT_TRUE(actions_.empty());
}

TEST_F(PageView, HistoryKeepsTwentyNewestFirstAndMovesThroughTheActions) {
  auto* title = qobject_cast<ui::TSkLabel*>(stract_->GetControl("T1"));
  ASSERT_NE(title, nullptr);
  for (int i = 0; i < 25; ++i) view_->LoadPage("h\\p" + std::to_string(i) + ".htm");
  ui::THtmlViewer* viewer = ui::THtmlViewer::Of(view_->Viewer());
  // The newest 20 are kept with the newest first: p24 down to p5. Index 0 is the page shown, and
  // T1 shows its title.
  ASSERT_EQ(viewer->HistoryFiles().size(), 20u);
  EXPECT_EQ(core::ProgramRelativeName(viewer->HistoryFiles().front()), "h\\p24.htm");
  EXPECT_EQ(core::ProgramRelativeName(viewer->HistoryFiles().back()), "h\\p5.htm");
  EXPECT_EQ(viewer->HistoryTitles().front(), "P24");
  EXPECT_EQ(viewer->HistoryIndex(), 0);
  EXPECT_EQ(title->text(), "P24");

  // "//" separates two actions run in turn. Two steps back give index 2, which is p22, and forward
  // gives p23.
  stract_->RunAction("html_back*H//html_back*H");
  EXPECT_EQ(viewer->HistoryIndex(), 2);
  EXPECT_EQ(Page(view_), "h\\p22.htm");
  EXPECT_EQ(Text(view_), "page 22");
  EXPECT_EQ(title->text(), "P22");
  stract_->RunAction("html_forward*H");
  EXPECT_EQ(Page(view_), "h\\p23.htm");
  EXPECT_EQ(title->text(), "P23");

  // A new page after going back drops the newer ones.
  view_->LoadPage("pages\\b.htm");
  std::vector<std::string> newest;
  for (int i = 0; i < 3; ++i)
    newest.push_back(core::ProgramRelativeName(viewer->HistoryFiles()[i]));
  EXPECT_EQ(newest, (std::vector<std::string>{"pages\\b.htm", "h\\p23.htm", "h\\p22.htm"}));
  EXPECT_EQ(viewer->HistoryFiles().size(), 20u);
  EXPECT_EQ(viewer->HistoryIndex(), 0);
  EXPECT_EQ(title->text(), QString("Страница Б"));

  // Forward at the newest page and back past the oldest change nothing.
  stract_->RunAction("html_forward*H");
  EXPECT_EQ(Page(view_), "pages\\b.htm");
  stract_->RunAction("html_go_history*H*19");
  EXPECT_EQ(viewer->HistoryIndex(), 19);
  stract_->RunAction("html_back*H");
  EXPECT_EQ(viewer->HistoryIndex(), 19);
}

TEST_F(PageView, PageActionsLoadAndGoToHistoryEntries) {
  stract_->RunAction("html_load*H*pages\\a.htm//html_load*H*pages\\b.htm");
  EXPECT_EQ(Page(view_), "pages\\b.htm");
  // Index 1 is the second newest, a.htm.
  stract_->RunAction("html_go_history*H*1");
  EXPECT_EQ(Page(view_), "pages\\a.htm");
  // A non-numeric index throws before anything moves. A missing page throws and the page stays as
  // well.
  EXPECT_THROW(stract_->RunAction("html_go_history*H*first"), core::TConvertError);
  EXPECT_EQ(Page(view_), "pages\\a.htm");
  EXPECT_THROW(stract_->RunAction("html_load*H*pages\\nope.htm"), std::runtime_error);
  EXPECT_EQ(Page(view_), "pages\\a.htm");
}

TEST_F(PageView, TitleLabelLinkedFromTheLabelSide) {
  auto* view2 = stract_->GetHtml("H2");
  auto* title2 = qobject_cast<ui::TSkLabel*>(stract_->GetControl("T2"));
  ASSERT_NE(title2, nullptr);
  view2->LoadPage("pages\\b.htm");
  // T2 follows H2 although only the label names the view. A page without a title clears it.
  EXPECT_EQ(title2->text(), QString("Страница Б"));
  view2->LoadPage("pages\\gif.htm");  // no title
  EXPECT_EQ(title2->text(), QString());
}

TEST_F(PageView, FindTextMovesOnWrapsIgnoresCaseAndKeepsTheSelectionOnFailure) {
  view_->LoadPage("find.htm");
  const QString plain = ui::THtmlViewer::Of(view_->Viewer())->toPlainText();
  const QString word = QString::fromUtf8("двигатель");
  // The expected starts come from a case-insensitive search of the same plain text.
  const int first = plain.indexOf(word, 0, Qt::CaseInsensitive);
  const int second = plain.indexOf(word, first + 1, Qt::CaseInsensitive);
  const int third = plain.indexOf(word, second + 1, Qt::CaseInsensitive);
  ASSERT_GE(third, 0);
  std::vector<int> starts;
  // The uppercase cp1251 search finds the three spellings in turn, and the fourth search wraps to
  // the first.
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(view_->FindText(std::string("ДВИГАТЕЛЬ"_cp)));
    starts.push_back(ui::THtmlViewer::Of(view_->Viewer())->textCursor().selectionStart());
  }
  EXPECT_EQ(starts, (std::vector<int>{first, second, third, first}));
  EXPECT_EQ(ui::THtmlViewer::Of(view_->Viewer())->textCursor().selectedText().toLower(), word);

  // A failed search returns false and leaves the last selection unchanged.
  EXPECT_FALSE(view_->FindText(std::string("поршень"_cp)));
  EXPECT_EQ(ui::THtmlViewer::Of(view_->Viewer())->textCursor().selectionStart(), first);
  EXPECT_EQ(ui::THtmlViewer::Of(view_->Viewer())->textCursor().selectionEnd(), first + word.size());
}

TEST_F(PageView, ScrollBarsShowOnlyWhereThePageNeedsThem) {
  // Each page after another that needed other bars: the bars follow the page shown.
  struct Case {
    const char* page;
    bool horizontal, vertical;
  };
  // Each page follows one that needed different bars, so a bar left over from the previous page
  // fails. processEvents lets the pending layout update the bars first.
  for (const Case& c : {Case{"pages\\long.htm", false, true}, Case{"pages\\b.htm", false, false},
                        Case{"pages\\wide.htm", true, true}, Case{"pages\\long.htm", false, true},
                        Case{"pages\\b.htm", false, false}}) {
    SCOPED_TRACE(c.page);
    view_->LoadPage(c.page);
    QApplication::processEvents();
    auto* viewer = ui::THtmlViewer::Of(view_->Viewer());
    EXPECT_EQ(viewer->horizontalScrollBar()->isVisible(), c.horizontal);
    EXPECT_EQ(viewer->verticalScrollBar()->isVisible(), c.vertical);
    // What the bars leave shows the page's whole width when no horizontal bar is needed.
    if (!c.horizontal)
      EXPECT_LE(viewer->document()->size().width(), viewer->viewport()->width() + 1);
  }
}

TEST_F(PageView, DraggingInPanModeScrollsByATenthOfTheDistance) {
  auto* view = stract_->GetHtml("H2");
  EXPECT_TRUE(view->PanMode());  // "move_cursor=1"
  EXPECT_FALSE(view_->PanMode());
  view->LoadPage("pages\\wide.htm");
  QApplication::processEvents();
  QScrollBar* h = ui::THtmlViewer::Of(view->Viewer())->horizontalScrollBar();
  QScrollBar* v = ui::THtmlViewer::Of(view->Viewer())->verticalScrollBar();
  ASSERT_GT(h->maximum(), 100);
  ASSERT_GT(v->maximum(), 100);
  h->setValue(50);
  v->setValue(50);

  Mouse(view, QEvent::MouseButtonPress, {100, 60});
  // Each move scrolls by the distance from the press point divided by 10, truncated toward zero
  // and added to the current value. Here 100−75=25 gives 2, so h becomes 52, and 60−51=9 gives 0.
  Mouse(view, QEvent::MouseMove, {75, 51});  // 25 and 9 pixels: 2 and 0
  EXPECT_EQ(h->value(), 52);
  EXPECT_EQ(v->value(), 50);
  // 100−119=−19 gives −1, so h becomes 51. 60−81=−21 gives −2, so v becomes 48.
  Mouse(view, QEvent::MouseMove, {119, 81});  // -19 and -21 pixels: -1 and -2, toward zero
  EXPECT_EQ(h->value(), 51);
  EXPECT_EQ(v->value(), 48);
  // The press point is never updated, so an identical move scrolls again, giving 50 and 46.
  Mouse(view, QEvent::MouseMove, {119, 81});  // the start stays: the same place scrolls again
  EXPECT_EQ(h->value(), 50);
  EXPECT_EQ(v->value(), 46);
  Mouse(view, QEvent::MouseButtonRelease, {119, 81});
  // After release, moves no longer scroll.
  Mouse(view, QEvent::MouseMove, {0, 0});
  EXPECT_EQ(h->value(), 50);
  EXPECT_EQ(v->value(), 46);
}

TEST_F(PageView, AlignedTextCentresWhenNoAlignmentIsGiven) {
  const struct {
    const char* alignment;
    Qt::Alignment expected;
  } cases[] = {{"", Qt::AlignHCenter}, {"center", Qt::AlignHCenter}, {"right", Qt::AlignRight}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alignment);
    view_->LoadAligned(std::string("<b>Середина</b>"_cp), c.alignment);
    const QTextBlock block = BlockOf(view_, "Середина");
    ASSERT_TRUE(block.isValid());
    // Only the horizontal bits are compared. An empty alignment yields centred text, the same as
    // "center".
    EXPECT_EQ(block.blockFormat().alignment() & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter),
              c.expected);
  }
}

}  // namespace

#include "page_view_test.moc"

namespace {

// Unlike a missing png, a missing gif shows one message with its full path. It appears once, even
// though grab, repaint and processEvents paint the page several times.
TEST_F(PageView, MissingGifShowsTheArchiveMessageOnce) {
  view_->LoadPage("pages\\gif.htm");
  form_.grab();
  ui::THtmlViewer::Of(view_->Viewer())->viewport()->repaint();
  QApplication::processEvents();
  EXPECT_EQ(sink_.messages, std::vector<std::string>{std::string("Не найден файл \r\n"_cp) +
                                                     core::ProgramPath("pages\\none.gif")});
}

}  // namespace
