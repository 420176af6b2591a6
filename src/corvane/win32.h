// Corvane on Win32: a tree list control whose rows are cells of markup under
// a resizable header, for plain Win32 programs. This header brings all a
// program needs:
//
//   TreeList                     the control on comctl32: nodes, columns,
//                                header settings, link events
//   ColumnList, ColumnItem, THeaderSettings
//   Win32ImageList, LoadGdiPictureFile   pictures for "idx:" sources and nodes
//   DrawMarkup, Canvas, GdiCanvas the renderer, for markup outside the control
//   MarkupToPlainText            a markup text without its tags
//   SetErrorReporter             where errors of painting and loading go
//   ToWideText                   markup bytes as UTF-16, for the wide functions
//   OpenLinkTarget               opens a clicked link's target with the shell
//   LinkHintText                 a link's target cut for a hint or status bar
#pragma once

#include "corvane/core/control/error_report.h"
#include "corvane/core/control/link_hint.h"
#include "corvane/renderer/canvas.h"
#include "corvane/renderer/color.h"
#include "corvane/renderer/draw_markup.h"
#include "corvane/renderer/font.h"
#include "corvane/renderer/plain_text.h"
#include "corvane/win32/control/tree_list.h"
#include "corvane/win32/gdi_canvas.h"
#include "corvane/win32/gdi_picture_files.h"
#include "corvane/win32/link_target.h"
#include "corvane/win32/wide_text.h"
#include "corvane/win32/win32_image_list.h"
