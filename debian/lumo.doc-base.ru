Document: lumo-manual-ru
Title: Руководство Lumo
Author: Lumo developers
Abstract: Руководство пользователя оптической скамьи Lumo: меню, жесты мыши,
 клавиши и панели окна и программа lumo-trace.
Section: Education

Format: HTML
Index: /usr/share/doc/lumo/manual/ru/index.html
Files: /usr/share/doc/lumo/manual/ru/*.html
