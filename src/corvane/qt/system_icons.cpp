#include "corvane/qt/system_icons.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QStyle>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>

#include "corvane/qt/font_cache.h"
#include "corvane/renderer/pixels.h"
#include "corvane/renderer/text_scanning.h"

namespace corvane {
namespace {

constexpr int SmallIconSize = 16;
constexpr int LargeIconSize = 32;

// Files and folders named in markup can be many; past this many icons the
// cache starts over rather than growing without end.
constexpr int MaxCachedIcons = 512;

// Coordinates stay far beyond any device but within the range in which Qt's
// raster engine computes with them safely.
constexpr double CoordinateLimit = 1 << 24;

struct StandardIcon {
    std::int32_t index;
    const char* themeName;
    QStyle::StandardPixmap fallback;
};

// The table documented in the header, in index order.
constexpr std::array<StandardIcon, 23> StandardIcons{{
    {0, "application-x-generic", QStyle::SP_FileIcon},
    {1, "x-office-document", QStyle::SP_FileIcon},
    {2, "application-x-executable", QStyle::SP_FileIcon},
    {3, "folder", QStyle::SP_DirClosedIcon},
    {4, "folder-open", QStyle::SP_DirOpenIcon},
    {5, "media-floppy", QStyle::SP_DriveFDIcon},
    {6, "media-floppy", QStyle::SP_DriveFDIcon},
    {7, "drive-removable-media", QStyle::SP_DriveFDIcon},
    {8, "drive-harddisk", QStyle::SP_DriveHDIcon},
    {9, "folder-remote", QStyle::SP_DriveNetIcon},
    {10, "network-offline", QStyle::SP_DriveNetIcon},
    {11, "drive-optical", QStyle::SP_DriveCDIcon},
    {12, "media-flash", QStyle::SP_DriveHDIcon},
    {13, "applications-internet", QStyle::SP_DriveNetIcon},
    {15, "computer", QStyle::SP_ComputerIcon},
    {16, "printer", QStyle::SP_FileIcon},
    {17, "network-workgroup", QStyle::SP_DriveNetIcon},
    {22, "system-search", QStyle::SP_FileIcon},
    {23, "help-browser", QStyle::SP_DialogHelpButton},
    {31, "user-trash", QStyle::SP_TrashIcon},
    {32, "user-trash-full", QStyle::SP_TrashIcon},
    {34, "user-desktop", QStyle::SP_DesktopIcon},
    {40, "media-optical", QStyle::SP_DriveCDIcon},
}};
constexpr std::int32_t UnknownFileIndex = 0;
constexpr std::int32_t FolderIndex = 3;

static_assert(StandardIcons[0].index == UnknownFileIndex);

// Where the table holds the icon of a number from 0 up; a number it leaves
// out shows the unknown-file icon, the table's first.
constexpr std::size_t tablePosition(std::int32_t index) {
    for (std::size_t position = 0; position < StandardIcons.size(); ++position) {
        if (StandardIcons[position].index == index) return position;
    }
    return 0;
}

// The icons looked up so far. The file icon provider is made only once a
// theme is in effect, since it takes its icons over when it is made.
struct IconState {
    QFileIconProvider provider;
    QMimeDatabase mimeTypes;
    std::array<QIcon, StandardIcons.size()> standard;
    QHash<QString, QIcon> byKey;
};

// The theme the application names, unless it cannot show even a folder: then
// the icon folders of the XDG data directories, which the offscreen platform
// leaves out, and the theme that Debian's adwaita-icon-theme installs.
void ensureIconTheme() {
    const char* folderName = StandardIcons[tablePosition(FolderIndex)].themeName;
    if (!QIcon::themeName().isEmpty() && QIcon::hasThemeIcon(folderName)) return;
    QStringList searchPaths = QIcon::themeSearchPaths();
    const QStringList iconFolders = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons",
                                                              QStandardPaths::LocateDirectory);
    for (const QString& folder : iconFolders) {
        if (!searchPaths.contains(folder)) searchPaths.append(folder);
    }
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName("Adwaita");
    if (QIcon::fallbackThemeName().isEmpty()) QIcon::setFallbackThemeName("hicolor");
}

// Made at the first lookup and emptied when the application object goes,
// before the Qt machinery its icons and provider rely on. Null without a
// QApplication: the file icon provider and the standard icons need its style.
IconState* iconState() {
    static std::unique_ptr<IconState> state;
    if (state == nullptr) {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return nullptr;
        ensureIconTheme();
        state = std::make_unique<IconState>();
        for (std::size_t position = 0; position < StandardIcons.size(); ++position) {
            const StandardIcon& entry = StandardIcons[position];
            QIcon& icon = state->standard[position];
            icon = QIcon::fromTheme(entry.themeName);
            if (icon.isNull()) icon = QApplication::style()->standardIcon(entry.fallback);
        }
        qAddPostRoutine([] { state.reset(); });
    }
    return state.get();
}

QIcon standardIcon(const IconState& state, std::int32_t index) {
    if (index < 0) return QIcon();
    return state.standard[tablePosition(index)];
}

template <typename LookUp>
QIcon cachedIcon(IconState& state, const QString& key, const LookUp& lookUp) {
    const auto found = state.byKey.constFind(key);
    if (found != state.byKey.constEnd()) return *found;
    if (state.byKey.size() >= MaxCachedIcons) state.byKey.clear();
    const QIcon icon = lookUp();
    state.byKey.insert(key, icon);
    return icon;
}

// The icon of what the path names when it exists; else the icon of the file
// type its name gives: the theme's icon for that very type, else its generic one.
// Whether the path exists is asked anew each time, so the key tells existing
// files, existing folders and mere names apart.
QIcon pathIcon(IconState& state, std::string_view source) {
    const QString path = ToQString(source);
    const QFileInfo info(path);
    if (info.exists()) {
        const QString key =
            (info.isDir() ? QStringLiteral("folder:") : QStringLiteral("file:")) + info.absoluteFilePath();
        return cachedIcon(state, key, [&] { return state.provider.icon(info); });
    }
    const QMimeType type = state.mimeTypes.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    return cachedIcon(state, QStringLiteral("type:") + type.name(), [&] {
        for (const QString& name : {type.iconName(), type.genericIconName()}) {
            if (QIcon icon = QIcon::fromTheme(name); !icon.isNull()) return icon;
        }
        return standardIcon(state, UnknownFileIndex);
    });
}

QIcon lookUpIcon(std::string_view source) {
    IconState* state = iconState();
    if (state == nullptr) return QIcon();
    if (source.empty()) return standardIcon(*state, UnknownFileIndex);
    if (ReadsAsWholeNumber(source)) return standardIcon(*state, ParseIntValue(source));
    return pathIcon(*state, source);
}

double boundedCoordinate(std::int32_t value) {
    return std::clamp(static_cast<double>(value), -CoordinateLimit, CoordinateLimit);
}

}  // namespace

IconSize DrawSystemIcon(QPainter* painter, std::int32_t x, std::int32_t y, std::string_view source,
                        bool large, bool draw, bool stretch, double scale) {
    const int side = large ? LargeIconSize : SmallIconSize;
    const IconSize size{side, side};
    const QIcon icon = lookUpIcon(source);
    if (!draw || painter == nullptr) return size;

    if (!stretch) {
        if (!icon.isNull()) {
            icon.paint(painter, QRect(QPoint(static_cast<int>(boundedCoordinate(x)),
                                             static_cast<int>(boundedCoordinate(y))),
                                      QSize(side, side)));
        }
        return size;
    }
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::white);
    if (!icon.isNull()) {
        QPainter squarePainter(&square);
        icon.paint(&squarePainter, QRect(0, 0, side, side));
    }
    const std::int32_t extent = RoundPixels(side * scale);
    const TRect target{x, y, AddPixels(x, extent), AddPixels(y, extent)};
    StretchDrawBitmapBits(*painter, target, square);
    return size;
}

void StretchDrawBitmapBits(QPainter& painter, const TRect& rect, const QImage& bitmap) {
    if (bitmap.isNull()) return;
    const double left = boundedCoordinate(rect.left);
    const double top = boundedCoordinate(rect.top);
    const double width = boundedCoordinate(rect.right) - left;
    const double height = boundedCoordinate(rect.bottom) - top;
    // A zero scale would make the painter's transform singular.
    if (width == 0 || height == 0) return;
    // A scaling transform rather than a target rectangle, because QPainter
    // mangles target rectangles of negative size instead of mirroring them.
    painter.save();
    painter.translate(left, top);
    painter.scale(width / bitmap.width(), height / bitmap.height());
    painter.drawImage(0, 0, bitmap);
    painter.restore();
}

bool IsExistingFolder(std::string_view path) {
    return QFileInfo(ToQString(path)).isDir();
}

}  // namespace corvane
