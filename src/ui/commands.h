// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Command numbers of the main menu "ГЛАВНОЕ МЕНЮ"; the menu resource names them.

inline constexpr int cm_HFileSave = 1001;
inline constexpr int cm_HFileOpen = 1002;
inline constexpr int cm_HFileNew = 1003;
inline constexpr int cm_Red = 201;
inline constexpr int cm_Ray = 202;
inline constexpr int cm_RayDial = 203;
inline constexpr int cm_ReadRay = 204;
inline constexpr int cm_WriteRay = 205;
inline constexpr int cm_NewEl = 301;
