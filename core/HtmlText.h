#pragma once
// The character references of HTML in a text taken from a page (GBK): the named ones a gallery page
// uses (&amp; &lt; &gt; &quot; &apos; &nbsp;) and the numeric ones (&#38; &#x26;), turned into
// the characters they name, so that "Tom &amp; Jerry" is shown and saved as "Tom & Jerry". A
// character GBK cannot hold becomes "?"; a reference this does not know stays as it is. '&' and ';'
// are never the second byte of a GBK character, so the text is scanned byte by byte. Any thread.
#include "core/CString.h"

CString DecodeHtmlEntities(const CString& gbk);
