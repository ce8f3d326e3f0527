<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutBoxDlg</name>
    <message>
        <source>关于相册下载</source>
        <translation>About Album Downloader</translation>
    </message>
    <message>
        <source>程序图标</source>
        <translation>Program icon</translation>
    </message>
    <message>
        <source>相册下载 V4.1.1</source>
        <translation>pixvane V4.1.1</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>使用说明：</source>
        <translation>How to use:</translation>
    </message>
    <message>
        <source>联系方式</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>霁帆相册下载 V4.1.1

</source>
        <translation>pixvane Album Downloader V4.1.1

</translation>
    </message>
    <message>
        <source>把 Yupoo 和 Picasa 网络相册里的相册整本下载
到本地：每本相册一个新文件夹，放在
“保存地址 / 用户名 / 相册名”下面。

使用方法：
  1. 在“相册地址”里填入相册首页地址，
     按“搜索图片”。
  2. 勾选要下载的相册，双击可以查看图片。
  3. 用“浏 览...”选好保存地址，按“下载”。

图片的命名方式在“设置|帮助”里选择，
使用手册也在那里打开。
同样的下载也可以在终端里用
albumdownload-cli 完成。

问题与建议：
  请在本程序的项目页面提交问题，
  附上相册地址和出错时状态栏的文字。

本版本：
  - 搜索、下载和缩略图都在后台进行，
    窗口随时可以操作，按“停止”立即停下；
  - 缩略图在本次运行中记住，切换时不再重取；
  - 文件名中的非法字符会被替换，
    不会覆盖已有的文件。
</source>
        <translation>Downloads whole albums from Yupoo and Picasa
web albums: every album into a new folder,
under "save folder / user / album".

How to use it:
  1. Paste the gallery's address into "Address"
     and press "Search".
  2. Tick the albums to download; double-click
     one to see its photos.
  3. Choose the save folder with "Browse...",
     then press "Download".

How photos are named is chosen in "Settings",
where the manual opens too.
The same downloads can be made in a terminal
with albumdownload-cli.

Problems and suggestions:
  please file an issue on the project's page,
  with the gallery's address and the status text.

This version:
  - searches, downloads and thumbnails run in the
    background; the window always answers, and
    "Stop" stops at once;
  - thumbnails are kept for the run, not fetched again;
  - characters a file name cannot hold are replaced,
    and no existing file is overwritten.
</translation>
    </message>
</context>
<context>
    <name>AddressRecognition</name>
    <message>
        <source>输入的相册地址有误！</source>
        <translation>The gallery address is not one this program knows!</translation>
    </message>
</context>
<context>
    <name>AlbumDownloadApp</name>
    <message>
        <source>霁帆相册下载：列出并下载 Yupoo、Google 相册和 Picasa 网络相册</source>
        <translation>pixvane Album Downloader: lists and downloads Yupoo, Google Photos and Picasa web albums</translation>
    </message>
    <message>
        <source>厂商网站地址（结尾不带 /）</source>
        <translation>The vendor's web site (without a trailing /)</translation>
    </message>
    <message>
        <source>横幅图片的文件名</source>
        <translation>The banner image's file name</translation>
    </message>
    <message>
        <source>点击横幅打开的地址</source>
        <translation>The address a click on the banner opens</translation>
    </message>
    <message>
        <source>放在相册地址列表最前面的地址（可以给几个；不写入 album.ini）</source>
        <translation>An address put first in the address list (may be given several times; not written to album.ini)</translation>
    </message>
    <message>
        <source>放在保存地址列表最前面的文件夹（不写入 savedir.ini）</source>
        <translation>A folder put first in the save folder list (not written to savedir.ini)</translation>
    </message>
    <message>
        <source>从桌面菜单启动：程序的文件（config.ini 等）放在用户的配置文件夹里</source>
        <translation>Started from the desktop menu: the program's files (config.ini etc.) go into the user's config folder</translation>
    </message>
    <message>
        <source>一本相册同时下载的图片数（1 到 16，默认 4）</source>
        <translation>Photos of an album fetched at once (1 to 16, default 4)</translation>
    </message>
    <message>
        <source>--jobs 要的是 1 到 16 之间的数字</source>
        <translation>--jobs takes a number from 1 to 16</translation>
    </message>
</context>
<context>
    <name>AlbumDownloadDlg</name>
    <message>
        <source>霁帆相册下载V4.1.1</source>
        <translation>pixvane Album Downloader V4.1.1</translation>
    </message>
    <message>
        <source>霁帆相册下载</source>
        <translation>pixvane</translation>
    </message>
    <message>
        <source>①  填入相册地址，按“搜索图片”      ②  勾选要下载的相册，双击可看图片      ③  选好保存地址，按“下载”</source>
        <translation>①  Paste an address, Search     ②  Tick albums (double-click: photos)     ③  Choose a folder, Download</translation>
    </message>
    <message>
        <source>正在下载，确定要退出吗？</source>
        <translation>A download is running. Quit anyway?</translation>
    </message>
    <message>
        <source>正在搜索相册，确定要退出吗？</source>
        <translation>A search is running. Quit anyway?</translation>
    </message>
    <message>
        <source>关于 pixvane(&amp;A)...</source>
        <translation>&amp;About pixvane...</translation>
    </message>
</context>
<context>
    <name>AlbumFolder</name>
    <message>
        <source>另一个下载正在更新这个相册的文件夹：%1</source>
        <translation>Another download is updating this album's folder: %1</translation>
    </message>
    <message>
        <source>相册记录无法读取（%1）：%2</source>
        <translation>The album's record cannot be read (%1): %2</translation>
    </message>
</context>
<context>
    <name>CliCommon</name>
    <message>
        <source>已停止</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>以下页面读取失败（%1 个）：</source>
        <translation>These pages could not be read (%1):</translation>
    </message>
    <message>
        <source>以下图片没有下载成功（%1 张）：</source>
        <translation>These photos were not downloaded (%1):</translation>
    </message>
    <message>
        <source>以下相册没有下载（%1 本）：</source>
        <translation>These albums were not downloaded (%1):</translation>
    </message>
    <message>
        <source>注意：%1</source>
        <translation>Note: %1</translation>
    </message>
    <message>
        <source>没有找到相册，因为页面读取失败：%1</source>
        <translation>No album found, because a page could not be read: %1</translation>
    </message>
    <message>
        <source>没有找到相册：%1</source>
        <translation>No album found: %1</translation>
    </message>
    <message>
        <source>那里已经有一个同名的文件</source>
        <translation>a file of that name is there already</translation>
    </message>
    <message>
        <source>无法建立保存文件夹 %1：%2</source>
        <translation>cannot make the folder %1: %2</translation>
    </message>
</context>
<context>
    <name>CliMain</name>
    <message>
        <source>霁帆相册下载的命令行：列出网络相册的相册和图片，并把相册下载到本地。
ADDRESS 是今天的 Yupoo 店铺（https://用户名.x.yupoo.com/、分类或单本相册）、共享的 Google 相册
（https://photos.app.goo.gl/代码），或旧的 Yupoo 相册列表页、Picasa 网络相册首页；相册从 1 开始编号。
退出码：0 完成，1 没有相册，2 用法有误，3 有页面没读到或有图片没下载成功（已列出），
4 页面读取失败、什么也没找到，5 图片无法写入，
6 页面格式无法识别（网站可能已经改版），130 已停止。</source>
        <translation>The command line of pixvane Album Downloader: lists the albums and photos of web albums and downloads albums.
ADDRESS is a Yupoo store of today (https://user.x.yupoo.com/, a category or one album), a shared Google Photos
album (https://photos.app.goo.gl/code), or an old Yupoo album list or Picasa web album home page; albums are numbered from 1.
Exit codes: 0 done, 1 no album, 2 wrong usage, 3 a page unread or a photo not downloaded (listed),
4 pages could not be read and nothing was found, 5 a photo could not be written,
6 a page the program does not recognise (the site may have changed), 130 stopped.</translation>
    </message>
    <message>
        <source>显示版本后退出</source>
        <translation>Print the version and exit</translation>
    </message>
    <message>
        <source>相册首页地址</source>
        <translation>The gallery's address</translation>
    </message>
    <message>
        <source>页面读取失败后，再试之前等待的毫秒数（默认 1000，每次加倍，最多再试 4 次）</source>
        <translation>Milliseconds to wait before asking again for a page that failed (default 1000, doubling, at most 4 more tries)</translation>
    </message>
    <message>
        <source>0 到 600000</source>
        <translation>0 to 600000</translation>
    </message>
    <message>
        <source>列出相册（制表符分隔，或 --json）</source>
        <translation>List the albums (tab-separated, or --json)</translation>
    </message>
    <message>
        <source>以 JSON 数组输出</source>
        <translation>Print a JSON array</translation>
    </message>
    <message>
        <source>列出第 N 本相册的图片</source>
        <translation>List the photos of album N</translation>
    </message>
    <message>
        <source>相册编号，从 1 开始</source>
        <translation>The album's number, from 1</translation>
    </message>
    <message>
        <source>下载相册，每本相册一个新文件夹</source>
        <translation>Download albums, each into a new folder</translation>
    </message>
    <message>
        <source>保存到的文件夹（没有时会建立）</source>
        <translation>The folder to save into (made when missing)</translation>
    </message>
    <message>
        <source>要下载的相册，如 1,3-5（默认全部）</source>
        <translation>The albums to download, as 1,3-5 (default: all)</translation>
    </message>
    <message>
        <source>命名方式：0 相册文件名，1 原始文件名，2 自动编号（默认取 ./config.ini，否则 0）</source>
        <translation>Naming: 0 the album's file names, 1 the original names, 2 numbered (default: ./config.ini's, else 0)</translation>
    </message>
    <message>
        <source>0 到 2</source>
        <translation>0 to 2</translation>
    </message>
    <message>
        <source>同时下载的图片数（默认 4；今天的 Yupoo 相册默认 3）</source>
        <translation>Photos fetched at once (default 4; 3 for a Yupoo store of today)</translation>
    </message>
    <message>
        <source>1 到 16</source>
        <translation>1 to 16</translation>
    </message>
    <message>
        <source>更新：每本相册放进以前下载它的文件夹，只下载还没有下载的图片；已经完整、列表里张数和更新时间都没变的相册不再读取</source>
        <translation>Update: each album into the folder an earlier download made, fetching only the photos missing; an album held whole whose count and date in the list are unchanged is not read again</translation>
    </message>
    <message>
        <source>和 --update 一起用：每本相册都重新读一遍（默认跳过保存地址里已经完整、张数和更新时间都没变的相册）</source>
        <translation>With --update: read every album again (by default an album held whole, with unchanged count and date, is skipped)</translation>
    </message>
    <message>
        <source>一张图片最多请求几次，之后跳过它（默认 5）</source>
        <translation>Requests for one photo before it is given up (default 5)</translation>
    </message>
    <message>
        <source>1 到 1000</source>
        <translation>1 to 1000</translation>
    </message>
    <message>
        <source>运行 albumdownload-cli --help 查看用法。</source>
        <translation>Run albumdownload-cli --help for usage.</translation>
    </message>
</context>
<context>
    <name>CliViews</name>
    <message>
        <source>相册名：%1</source>
        <translation>Gallery: %1</translation>
    </message>
    <message>
        <source>相册 %1 (%2 张)</source>
        <translation>Album %1 (%2 photos)</translation>
    </message>
    <message>
        <source>相册进度 %1/%2 %3</source>
        <translation>Albums %1/%2 %3</translation>
    </message>
    <message>
        <source>下载结束，但没有全部下载成功：</source>
        <translation>The download ended, but not everything arrived:</translation>
    </message>
    <message>
        <source>相册</source>
        <translation>Albums</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Photos</translation>
    </message>
</context>
<context>
    <name>DialogControls</name>
    <message>
        <source>下载</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>搜索图片</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>浏 览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>相册列表</source>
        <translation>Album list</translation>
    </message>
    <message>
        <source>上一层</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>All</translation>
    </message>
    <message>
        <source>设置|帮助</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>取消选择</source>
        <translation>None</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>相册地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>保存地址</source>
        <translation>Save to</translation>
    </message>
    <message>
        <source>列表显示</source>
        <translation>List view</translation>
    </message>
    <message>
        <source>显示方式</source>
        <translation>View</translation>
    </message>
    <message>
        <source>缩略图显示</source>
        <translation>Thumbnail view</translation>
    </message>
    <message>
        <source>相册名</source>
        <translation>Gallery</translation>
    </message>
    <message>
        <source>相册名：</source>
        <translation>Gallery:</translation>
    </message>
    <message>
        <source>子相册数</source>
        <translation>Albums</translation>
    </message>
    <message>
        <source>子相册数：</source>
        <translation>Albums:</translation>
    </message>
    <message>
        <source>图片总数</source>
        <translation>Photos</translation>
    </message>
    <message>
        <source>图片总数：</source>
        <translation>Photos:</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>相册进度</source>
        <translation>Album progress</translation>
    </message>
    <message>
        <source>相册进度：</source>
        <translation>Albums:</translation>
    </message>
    <message>
        <source>图片进度</source>
        <translation>Photo progress</translation>
    </message>
    <message>
        <source>图片进度：</source>
        <translation>Photos:</translation>
    </message>
    <message>
        <source>相册进度百分比</source>
        <translation>Album progress percentage</translation>
    </message>
    <message>
        <source>图片进度百分比</source>
        <translation>Photo progress percentage</translation>
    </message>
    <message>
        <source>正在下载的子相册</source>
        <translation>Album downloading</translation>
    </message>
    <message>
        <source>正在的下载子相册：</source>
        <translation>Album now:</translation>
    </message>
    <message>
        <source>正在下载的图片</source>
        <translation>Photo downloading</translation>
    </message>
    <message>
        <source>正在下载的图片：</source>
        <translation>Photo now:</translation>
    </message>
    <message>
        <source>相册信息</source>
        <translation>Gallery information</translation>
    </message>
    <message>
        <source>横幅</source>
        <translation>Banner</translation>
    </message>
    <message>
        <source>网站图片</source>
        <translation>Site image</translation>
    </message>
    <message>
        <source>霁帆相册下载  ·  Yupoo / Picasa 网络相册</source>
        <translation>pixvane Album Downloader  ·  Yupoo / Picasa</translation>
    </message>
</context>
<context>
    <name>DialogHost</name>
    <message>
        <source>霁帆相册下载</source>
        <translation>pixvane Album Downloader</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>不再询问</source>
        <translation>Don't ask again</translation>
    </message>
</context>
<context>
    <name>DlgCommands</name>
    <message>
        <source>搜索完成：%1 个相册</source>
        <translation>Albums found: %1</translation>
    </message>
    <message>
        <source>网站的页面格式无法识别，网站可能已经改版%1：
</source>
        <translation>The site's page is not one this program recognises; the site may have changed%1:
</translation>
    </message>
    <message>
        <source>，没有读到相册</source>
        <translation>, no album was read</translation>
    </message>
    <message>
        <source>，相册列表可能不全</source>
        <translation>, the album list may be incomplete</translation>
    </message>
    <message>
        <source>搜索失败，没有读到相册列表：
</source>
        <translation>The search failed, no album list was read:
</translation>
    </message>
    <message>
        <source>

相册地址：</source>
        <translation>

Address: </translation>
    </message>
    <message>
        <source>搜索已停止：读了 %1/%2 页</source>
        <translation>Stopped: %1/%2 pages read</translation>
    </message>
    <message>
        <source>搜索已停止，未读到相册</source>
        <translation>Search stopped, no album read</translation>
    </message>
    <message>
        <source>选择相册要保存的文件夹</source>
        <translation>Choose the folder the albums go into</translation>
    </message>
    <message>
        <source>请选择你要下载的专辑！</source>
        <translation>Please tick the albums to download!</translation>
    </message>
    <message>
        <source>正在下载……</source>
        <translation>Downloading…</translation>
    </message>
    <message>
        <source>下载完成</source>
        <translation>Download complete</translation>
    </message>
    <message>
        <source>没有下载新的图片</source>
        <translation>No new photos downloaded</translation>
    </message>
    <message>
        <source>无法保存图片，下载已停止</source>
        <translation>A photo cannot be saved; the download stopped</translation>
    </message>
    <message>
        <source>下载未全部完成</source>
        <translation>The download is not complete</translation>
    </message>
    <message>
        <source>下载完成：%1 张图片</source>
        <translation>Download complete: %1 photos</translation>
    </message>
    <message>
        <source>下载结束：%1 张图片没有下载成功，%2 本相册没有读全或没有下载</source>
        <translation>Download ended: %1 photos did not arrive, %2 albums were not read whole or not downloaded</translation>
    </message>
    <message>
        <source>霁帆相册下载</source>
        <translation>pixvane Album Downloader</translation>
    </message>
    <message>
        <source>重试失败的图片</source>
        <translation>Retry the failed photos</translation>
    </message>
    <message>
        <source>下载已停止</source>
        <translation>Download stopped</translation>
    </message>
    <message>
        <source>已停止读取相册</source>
        <translation>Stopped reading the album</translation>
    </message>
    <message>
        <source>下载中，暂不能打开相册</source>
        <translation>Downloading: albums cannot be opened now</translation>
    </message>
    <message>
        <source>正在读取相册……</source>
        <translation>Reading the album…</translation>
    </message>
    <message>
        <source>相册读完：%1 张图片</source>
        <translation>Album read: %1 photos</translation>
    </message>
    <message>
        <source>打开文件夹</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>复制图片地址</source>
        <translation>Copy the photo's address</translation>
    </message>
    <message>
        <source>打开相册文件夹</source>
        <translation>Open the album's folder</translation>
    </message>
    <message>
        <source>复制相册地址</source>
        <translation>Copy the album's address</translation>
    </message>
</context>
<context>
    <name>DlgControlStates</name>
    <message>
        <source>停止搜索</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>搜索图片</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>DlgVendor</name>
    <message>
        <source>这个版本没有设置检查更新的网站</source>
        <translation>This version has no site to check for updates</translation>
    </message>
    <message>
        <source>有新的版本请到网站下载更新！请到 </source>
        <translation>A new version is out! Please download it at </translation>
    </message>
    <message>
        <source>下载 ，点击顶部的图片即可到达！</source>
        <translation> (a click on the banner at the top goes there)!</translation>
    </message>
    <message>
        <source>无法检查更新：</source>
        <translation>Cannot check for updates: </translation>
    </message>
    <message>
        <source>没有更新！</source>
        <translation>No update!</translation>
    </message>
</context>
<context>
    <name>DownloadCommand</name>
    <message>
        <source>--albums 要的是 1 到 %1 之间的相册编号，例如 1,3-5</source>
        <translation>--albums takes album numbers from 1 to %1, as 1,3-5</translation>
    </message>
    <message>
        <source>已停止：%1 张图片已下载，保存在 %2</source>
        <translation>Stopped: %1 photos downloaded, saved in %2</translation>
    </message>
    <message>
        <source>没有下载成功的图片已列在 %1</source>
        <translation>The photos that did not arrive are listed in %1</translation>
    </message>
</context>
<context>
    <name>DownloadJob</name>
    <message>
        <source>无法保存图片，下载已停止：%1
%2</source>
        <translation>A photo cannot be saved; the download stopped: %1
%2</translation>
    </message>
    <message>
        <source>下载结束，但以下相册的页面没有读全，请稍后再下载：</source>
        <translation>The download ended, but these albums' pages were not all read; please download again later:</translation>
    </message>
    <message>
        <source>下载结束，但有 %1 张图片没有下载成功，请稍后再下载：</source>
        <translation>The download ended, but %1 photos did not arrive; please download again later:</translation>
    </message>
    <message>
        <source>%1 / %2：%3</source>
        <translation>%1 / %2: %3</translation>
    </message>
    <message>
        <source>这些图片已列在 %1</source>
        <translation>These photos are listed in %1</translation>
    </message>
    <message>
        <source>以下相册没有下载：</source>
        <translation>These albums were not downloaded:</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>下载完成！</source>
        <translation>Download complete!</translation>
    </message>
    <message>
        <source>没有新的图片：所选相册在保存地址里已经下载完整。</source>
        <translation>No new photos: the ticked albums are whole in the save folder already.</translation>
    </message>
    <message>
        <source>没有下载新的图片：所选相册在这次搜索后已经下载过。
要重新下载，请再按“搜索图片”。</source>
        <translation>No new photos downloaded: the ticked albums were downloaded since this search.
To download them again, press "Search" again.</translation>
    </message>
    <message>
        <source>加密相册，需要密码，没有下载</source>
        <translation>A locked album needs a password; not downloaded</translation>
    </message>
    <message>
        <source>相册“%1”中的 %2 个视频没有下载（只下载图片）</source>
        <translation>%2 videos of album "%1" were not downloaded (photos only)</translation>
    </message>
    <message>
        <source>相册“%1”的记录中有 %2 行无法读取，已略过：%3</source>
        <translation>%2 lines of album "%1"'s record could not be read and were skipped: %3</translation>
    </message>
</context>
<context>
    <name>FailureList</name>
    <message>
        <source>下载失败.txt</source>
        <translation>failed downloads.txt</translation>
    </message>
    <message>
        <source>相册	图片	地址	原因</source>
        <translation>Album	Photo	Address	Reason</translation>
    </message>
</context>
<context>
    <name>GooglePhotosShared</name>
    <message>
        <source>短链接没有转到相册</source>
        <translation>The short link leads to no album</translation>
    </message>
    <message>
        <source>短链接转到了 Google 相册以外的地址，不会跟去：%1</source>
        <translation>The short link leads outside Google Photos and is not followed: %1</translation>
    </message>
</context>
<context>
    <name>HttpClient</name>
    <message>
        <source>服务器回答 %1：%2</source>
        <translation>The server answered %1: %2</translation>
    </message>
    <message>
        <source>服务器回答 %1：请求太多，服务器要求稍后再来 [Too Many Requests]</source>
        <translation>The server answered %1: too many requests, it asks to come back later [Too Many Requests]</translation>
    </message>
    <message>
        <source>服务器回答 %1</source>
        <translation>The server answered %1</translation>
    </message>
    <message>
        <source>无法连接到服务器 %1（连接被拒绝或无法到达）</source>
        <translation>Cannot connect to the server %1 (refused or unreachable)</translation>
    </message>
    <message>
        <source>找不到服务器 %1</source>
        <translation>Server not found: %1</translation>
    </message>
    <message>
        <source>找不到代理服务器</source>
        <translation>Proxy server not found</translation>
    </message>
    <message>
        <source>证书无法验证：%1（%2）</source>
        <translation>The certificate cannot be verified: %1 (%2)</translation>
    </message>
    <message>
        <source>无法与服务器 %1 建立安全连接（%2）</source>
        <translation>No secure connection to the server %1 (%2)</translation>
    </message>
    <message>
        <source>连接服务器 %1 超时</source>
        <translation>Connecting to the server %1 timed out</translation>
    </message>
    <message>
        <source>服务器 %1 长时间没有回应</source>
        <translation>The server %1 has not answered for a long time</translation>
    </message>
    <message>
        <source>服务器 %1 断开了连接</source>
        <translation>The server %1 closed the connection</translation>
    </message>
    <message>
        <source>网络错误（%1）</source>
        <translation>Network error (%1)</translation>
    </message>
    <message>
        <source>非法的URL</source>
        <translation>Invalid URL</translation>
    </message>
    <message>
        <source>地址有误：%1</source>
        <translation>Wrong address: %1</translation>
    </message>
    <message>
        <source>页面太大</source>
        <translation>Page too large</translation>
    </message>
    <message>
        <source>页面超过 %1 MB，已放弃读取</source>
        <translation>The page is over %1 MB; reading it was given up</translation>
    </message>
    <message>
        <source>网络错误－无法查询反馈代码</source>
        <translation>Network error - no status code</translation>
    </message>
    <message>
        <source>接收数据错误</source>
        <translation>Error receiving data</translation>
    </message>
    <message>
        <source>网络错误</source>
        <translation>Network error</translation>
    </message>
</context>
<context>
    <name>HttpStatus</name>
    <message>
        <source>客户方错误-继续 [Continue]</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>客户方错误-交换协议 [witching Protocols]</source>
        <translation>Switching Protocols</translation>
    </message>
    <message>
        <source>错误请求 [Bad Request]</source>
        <translation>Bad Request</translation>
    </message>
    <message>
        <source>网页需要验证信息 [Unauthorized]</source>
        <translation>Unauthorized</translation>
    </message>
    <message>
        <source>网页需要付费 [Payment Required]</source>
        <translation>Payment Required</translation>
    </message>
    <message>
        <source>禁止访问 [Forbidden]</source>
        <translation>Forbidden</translation>
    </message>
    <message>
        <source>没有找到网页 [Not Found]</source>
        <translation>Not Found</translation>
    </message>
    <message>
        <source>不允许Http访问该文件 [Method Not Allowed]</source>
        <translation>Method Not Allowed</translation>
    </message>
    <message>
        <source>该文件不允许访问 [Not Acceptable]</source>
        <translation>Not Acceptable</translation>
    </message>
    <message>
        <source>该文件需要代理认证 [Proxy Authentication Required]</source>
        <translation>Proxy Authentication Required</translation>
    </message>
    <message>
        <source>对该文件请求超时 [Request Time-out]</source>
        <translation>Request Time-out</translation>
    </message>
    <message>
        <source>对该文件访问冲突 [Conflict]</source>
        <translation>Conflict</translation>
    </message>
    <message>
        <source>对该文件访问失败 [Gone]</source>
        <translation>Gone</translation>
    </message>
    <message>
        <source>该文件需要长度信息 [Length Required]</source>
        <translation>Length Required</translation>
    </message>
    <message>
        <source>请求条件失败 [Precondition Failed]</source>
        <translation>Precondition Failed</translation>
    </message>
    <message>
        <source>请求文件实体太大 [Request Entity Too Large]</source>
        <translation>Request Entity Too Large</translation>
    </message>
    <message>
        <source>请求的URI太长 [Request-URI Too Large]</source>
        <translation>Request-URI Too Large</translation>
    </message>
    <message>
        <source>不支持媒体类型 [Unsupported Media Type]</source>
        <translation>Unsupported Media Type</translation>
    </message>
    <message>
        <source>队列请求失败 [Requested range not satisfiable]</source>
        <translation>Requested range not satisfiable</translation>
    </message>
    <message>
        <source>预期失败 [Expectation Failed]</source>
        <translation>Expectation Failed</translation>
    </message>
    <message>
        <source>服务器内部错误 [Internal Server Error]</source>
        <translation>Internal Server Error</translation>
    </message>
    <message>
        <source>未实现请求 [Not Implemented]</source>
        <translation>Not Implemented</translation>
    </message>
    <message>
        <source>网关失败 [Bad Gateway]</source>
        <translation>Bad Gateway</translation>
    </message>
    <message>
        <source>没有找到服务器 [Service Unavailable]</source>
        <translation>Service Unavailable</translation>
    </message>
    <message>
        <source>网关超时 [Gateway Time-out]</source>
        <translation>Gateway Time-out</translation>
    </message>
    <message>
        <source>服务器不支持系统使用的HTTP版本 [HTTP Version not supported]</source>
        <translation>HTTP Version not supported</translation>
    </message>
</context>
<context>
    <name>JobReceiver</name>
    <message>
        <source>已下载</source>
        <translation>saved</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>ListFiles</name>
    <message>
        <source>http://... (请输入相册网址)</source>
        <translation>http://... (enter a gallery address)</translation>
    </message>
</context>
<context>
    <name>ManualWindow</name>
    <message>
        <source>霁帆相册下载 使用手册</source>
        <translation>pixvane Album Downloader manual</translation>
    </message>
    <message>
        <source>查找：</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>输入要找的字，按回车找下一处</source>
        <translation>Type a word, Enter finds the next place</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>下一处</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>使用手册</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>没有找到</source>
        <translation>Not found</translation>
    </message>
</context>
<context>
    <name>PageFetch</name>
    <message>
        <source>相册“%1”第%2页读取失败：%3</source>
        <translation>Page %2 of album "%1" could not be read: %3</translation>
    </message>
    <message>
        <source>全部相册页读取失败：%1</source>
        <translation>No page of the album list could be read: %1</translation>
    </message>
    <message>
        <source>相册列表第%1页读取失败：%2</source>
        <translation>Page %1 of the album list could not be read: %2</translation>
    </message>
    <message>
        <source>%1个页面读取失败，%2</source>
        <translation>%1 pages could not be read, %2</translation>
    </message>
    <message>
        <source>%1 秒后第 %2/%3 次重试：%4</source>
        <translation>Retry %2/%3 in %1 s: %4</translation>
    </message>
    <message>
        <source>页面不完整</source>
        <translation>Page incomplete</translation>
    </message>
    <message>
        <source>服务器只发来了页面的一部分：%1</source>
        <translation>The server sent only part of the page: %1</translation>
    </message>
</context>
<context>
    <name>ParseErrors</name>
    <message>
        <source>选项</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>显示这段说明后退出</source>
        <translation>Print this help message and exit</translation>
    </message>
    <message>
        <source>子命令</source>
        <translation>Subcommands</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>NUMBER</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>缺少子命令：albums、photos 或 download</source>
        <translation>A command is missing: albums, photos or download</translation>
    </message>
    <message>
        <source>缺少必需的参数 %1</source>
        <translation>The argument %1 is missing</translation>
    </message>
    <message>
        <source>缺少必需的参数</source>
        <translation>An argument is missing</translation>
    </message>
    <message>
        <source>多余的参数：%1</source>
        <translation>Arguments not expected: %1</translation>
    </message>
    <message>
        <source>%1 要的是数字，而不是“%2”</source>
        <translation>%1 takes a number, not "%2"</translation>
    </message>
    <message>
        <source>%1 的值 %2 不在 %3 到 %4 之间</source>
        <translation>%1: the value %2 is not from %3 to %4</translation>
    </message>
    <message>
        <source>%1 的值无效</source>
        <translation>%1: the value is not valid</translation>
    </message>
    <message>
        <source>参数要的是数字</source>
        <translation>The argument takes a number</translation>
    </message>
    <message>
        <source>%1 后面缺少它的值</source>
        <translation>%1 needs a value after it</translation>
    </message>
    <message>
        <source>选项的值的个数不对</source>
        <translation>An option has the wrong number of values</translation>
    </message>
    <message>
        <source>没有这个选项：%1</source>
        <translation>No such option: %1</translation>
    </message>
    <message>
        <source>命令行有误（%1）</source>
        <translation>The command line is wrong (%1)</translation>
    </message>
</context>
<context>
    <name>PhotoFetch</name>
    <message>
        <source>第 %1 次重试 %2：%3，%4 秒后再试</source>
        <translation>Retry %1 of %2: %3, again in %4 s</translation>
    </message>
</context>
<context>
    <name>PhotosCommand</name>
    <message>
        <source>相册编号要在 1 到 %1 之间</source>
        <translation>The album number must be from 1 to %1</translation>
    </message>
</context>
<context>
    <name>RecordColumns</name>
    <message>
        <source>编号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>相册名称</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>相册地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Access</translation>
    </message>
    <message>
        <source>张数</source>
        <translation>Photos</translation>
    </message>
    <message>
        <source>共%1张</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>更新时间</source>
        <translation>Updated</translation>
    </message>
    <message>
        <source>原名称</source>
        <translation>Original name</translation>
    </message>
    <message>
        <source>称图片名称</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>资源地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>尺寸</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Bytes</translation>
    </message>
</context>
<context>
    <name>RecordRows</name>
    <message>
        <source>(%1)%2(共%3张)</source>
        <translation>(%1)%2 (%3)</translation>
    </message>
</context>
<context>
    <name>Records</name>
    <message>
        <source>视频</source>
        <translation>video</translation>
    </message>
    <message>
        <source>加密</source>
        <translation>locked</translation>
    </message>
</context>
<context>
    <name>ScanJobs</name>
    <message>
        <source>正在分析相册地址......</source>
        <translation>Reading the gallery's address......</translation>
    </message>
    <message>
        <source>包含分页，分析分页地址.....</source>
        <translation>The list has pages; reading their addresses.....</translation>
    </message>
    <message>
        <source>分析第%1页,共%2页</source>
        <translation>Reading page %1 of %2</translation>
    </message>
</context>
<context>
    <name>ServicePages</name>
    <message>
        <source>页面格式无法识别，网站可能已经改版</source>
        <translation>A page this program does not recognise; the site may have changed</translation>
    </message>
    <message>
        <source>页面说有 %1 页，超过上限 %2 页，只读取了前 %2 页</source>
        <translation>The page claims %1 pages, over the limit of %2; only the first %2 were read</translation>
    </message>
    <message>
        <source>读取的页面超过 %1 MB，其余的页面没有读取</source>
        <translation>The pages read are over %1 MB; the rest were not read</translation>
    </message>
    <message>
        <source>相册超过 %1 个，只列出了前 %1 个</source>
        <translation>Over %1 albums; only the first %1 are listed</translation>
    </message>
    <message>
        <source>图片超过 %1 张，只列出了前 %1 张</source>
        <translation>Over %1 photos; only the first %1 are listed</translation>
    </message>
</context>
<context>
    <name>SetPictureDlg</name>
    <message>
        <source>设置|帮助</source>
        <translation>Settings | Help</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>按相册文件名下载</source>
        <translation>Album's file names</translation>
    </message>
    <message>
        <source>按原始文件名下载 </source>
        <translation>Original file names</translation>
    </message>
    <message>
        <source>图片自动重命名</source>
        <translation>Number the photos</translation>
    </message>
    <message>
        <source>同时下载图片：</source>
        <translation>At once:</translation>
    </message>
    <message>
        <source>张</source>
        <translation>photos</translation>
    </message>
    <message>
        <source>每张最多请求：</source>
        <translation>Tries:</translation>
    </message>
    <message>
        <source>次</source>
        <translation>per photo</translation>
    </message>
    <message>
        <source>下载到以前的文件夹，只下载还没有下载的图片</source>
        <translation>Into earlier folders, only the photos missing</translation>
    </message>
    <message>
        <source>每本相册都重新读一遍（较慢）</source>
        <translation>Read every album again (slower)</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>As the desktop</translation>
    </message>
    <message>
        <source>界面语言：</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>界面语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>查看帮助文档</source>
        <translation>Open the manual</translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>磁盘空间不足</source>
        <translation>The disk is full</translation>
    </message>
    <message>
        <source>超出磁盘配额</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>文件太大，超出了允许的大小</source>
        <translation>The file is larger than allowed</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>只读文件系统</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation>The folder does not exist</translation>
    </message>
    <message>
        <source>路径中有一项不是文件夹</source>
        <translation>A part of the path is not a folder</translation>
    </message>
    <message>
        <source>文件名太长</source>
        <translation>The file name is too long</translation>
    </message>
    <message>
        <source>读写错误</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>这是一个文件夹，不是文件</source>
        <translation>This is a folder, not a file</translation>
    </message>
    <message>
        <source>保存位置中有符号链接，不会沿着它保存</source>
        <translation>The save path holds a symbolic link, which is not followed</translation>
    </message>
    <message>
        <source>文件已存在</source>
        <translation>The file exists already</translation>
    </message>
</context>
<context>
    <name>TransferMeter</name>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>约 %1 秒</source>
        <translation>about %1 s</translation>
    </message>
    <message>
        <source>约 %1 分钟</source>
        <translation>about %1 min</translation>
    </message>
    <message>
        <source>约 %1 小时 %2 分钟</source>
        <translation>about %1 h %2 min</translation>
    </message>
</context>
<context>
    <name>XListCtrl</name>
    <message>
        <source>筛选：输入名称中的字</source>
        <translation>Filter: type part of a name</translation>
    </message>
    <message>
        <source>筛选</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>显示 %1 / %2</source>
        <translation>Showing %1 / %2</translation>
    </message>
</context>
</TS>