#pragma once
// The character references of HTML in a text taken from a 2010 page: the named ones a gallery page
// uses (&amp; &lt; &gt; &quot; &apos; &nbsp;) and the numeric ones (&#38; &#x26;), turned into
// the characters they name, so that "Tom &amp; Jerry" is shown and saved as "Tom & Jerry". A
// character GBK cannot hold becomes "?" (those pages are read through GBK alone); a reference this
// does not know stays as it is. Any thread.
#include "core/CString.h"

CString DecodeHtmlEntities(const CString& text);
