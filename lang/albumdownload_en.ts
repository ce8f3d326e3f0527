<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutBoxDlg</name>
    <message>
        <source>霁帆相册下载 V4.1.1<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>把 Yupoo 和 Picasa 网络相册里的相册整本下载<byte value="xd"/>
到本地：每本相册一个新文件夹，放在<byte value="xd"/>
“保存地址 / 用户名 / 相册名”下面。<byte value="xd"/>
<byte value="xd"/>
使用方法：<byte value="xd"/>
  1. 在“相册地址”里填入相册首页地址，<byte value="xd"/>
     按“搜索图片”。<byte value="xd"/>
  2. 勾选要下载的相册，双击可以查看图片。<byte value="xd"/>
  3. 用“浏 览...”选好保存地址，按“下载”。<byte value="xd"/>
<byte value="xd"/>
图片的命名方式在“设置|帮助”里选择，<byte value="xd"/>
使用手册也在那里打开。<byte value="xd"/>
同样的下载也可以在终端里用<byte value="xd"/>
albumdownload-cli 完成。<byte value="xd"/>
<byte value="xd"/>
问题与建议：<byte value="xd"/>
  请在本程序的项目页面提交问题，<byte value="xd"/>
  附上相册地址和出错时状态栏的文字。<byte value="xd"/>
<byte value="xd"/>
本版本：<byte value="xd"/>
  - 搜索、下载和缩略图都在后台进行，<byte value="xd"/>
    窗口随时可以操作，按“停止”立即停下；<byte value="xd"/>
  - 缩略图在本次运行中记住，切换时不再重取；<byte value="xd"/>
  - 文件名中的非法字符会被替换，<byte value="xd"/>
    不会覆盖已有的文件。<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关于相册下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序图标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相册下载 V4.1.1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用说明：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>联系方式</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddressRecognition</name>
    <message>
        <source>输入的相册地址有误！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlbumDownloadApp</name>
    <message>
        <source>霁帆相册下载：列出并下载 Yupoo、Google 相册和 Picasa 网络相册</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>厂商网站地址（结尾不带 /）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>横幅图片的文件名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>点击横幅打开的地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放在相册地址列表最前面的地址（可以给几个；不写入 album.ini）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放在保存地址列表最前面的文件夹（不写入 savedir.ini）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从桌面菜单启动：程序的文件（config.ini 等）放在用户的配置文件夹里</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一本相册同时下载的图片数（1 到 16，默认 4）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--jobs 要的是 1 到 16 之间的数字</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlbumDownloadDlg</name>
    <message>
        <source>霁帆相册下载V4.1.1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>霁帆相册下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>①  填入相册地址，按“搜索图片”      ②  勾选要下载的相册，双击可看图片      ③  选好保存地址，按“下载”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在下载，确定要退出吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在搜索相册，确定要退出吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关于 pixvane(&amp;A)...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlbumFolder</name>
    <message>
        <source>另一个下载正在更新这个相册的文件夹：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相册记录无法读取（%1）：%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CliCommon</name>
    <message>
        <source>已停止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>以下页面读取失败（%1 个）：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>以下图片没有下载成功（%1 张）：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>以下相册没有下载（%1 本）：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>注意：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有找到相册，因为页面读取失败：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有找到相册：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>那里已经有一个同名的文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法建立保存文件夹 %1：%2</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示版本后退出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相册首页地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>页面读取失败后，再试之前等待的毫秒数（默认 1000，每次加倍，最多再试 4 次）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 到 600000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>列出相册（制表符分隔，或 --json）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>以 JSON 数组输出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>列出第 N 本相册的图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相册编号，从 1 开始</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载相册，每本相册一个新文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存到的文件夹（没有时会建立）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>要下载的相册，如 1,3-5（默认全部）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>命名方式：0 相册文件名，1 原始文件名，2 自动编号（默认取 ./config.ini，否则 0）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 到 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同时下载的图片数（默认 4；今天的 Yupoo 相册默认 3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 到 16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新：每本相册放进以前下载它的文件夹，只下载还没有下载的图片；已经完整、列表里张数和更新时间都没变的相册不再读取</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>和 --update 一起用：每本相册都重新读一遍（默认跳过保存地址里已经完整、张数和更新时间都没变的相册）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一张图片最多请求几次，之后跳过它（默认 5）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 到 1000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>运行 albumdownload-cli --help 查看用法。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CliViews</name>
    <message>
        <source>相册名：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相册 %1 (%2 张)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相册进度 %1/%2 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载结束，但没有全部下载成功：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogControls</name>
    <message>
        <source>下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>搜索图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>浏 览...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相册列表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上一层</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关于</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全选</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置|帮助</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消选择</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相册地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>列表显示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示方式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缩略图显示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相册名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相册名：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>子相册数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>子相册数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图片总数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图片总数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相册进度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相册进度：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图片进度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图片进度：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相册进度百分比</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图片进度百分比</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在下载的子相册</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在的下载子相册：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在下载的图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在下载的图片：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相册信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>横幅</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网站图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>霁帆相册下载  ·  Yupoo / Picasa 网络相册</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogHost</name>
    <message>
        <source>霁帆相册下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不再询问</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgCommands</name>
    <message>
        <source>搜索完成：%1 个相册</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网站的页面格式无法识别，网站可能已经改版%1：
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，没有读到相册</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，相册列表可能不全</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>搜索失败，没有读到相册列表：
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

相册地址：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>搜索已停止：读了 %1/%2 页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>搜索已停止，未读到相册</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择相册要保存的文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请选择你要下载的专辑！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在下载……</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有下载新的图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法保存图片，下载已停止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载未全部完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载完成：%1 张图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载结束：%1 张图片没有下载成功，%2 本相册没有读全或没有下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>霁帆相册下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重试失败的图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载已停止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已停止读取相册</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载中，暂不能打开相册</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在读取相册……</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相册读完：%1 张图片</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgControlStates</name>
    <message>
        <source>停止搜索</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>搜索图片</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgVendor</name>
    <message>
        <source>这个版本没有设置检查更新的网站</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>有新的版本请到网站下载更新！请到 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载 ，点击顶部的图片即可到达！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法检查更新：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有更新！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadCommand</name>
    <message>
        <source>--albums 要的是 1 到 %1 之间的相册编号，例如 1,3-5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已停止：%1 张图片已下载，保存在 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有下载成功的图片已列在 %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadJob</name>
    <message>
        <source>无法保存图片，下载已停止：%1
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载结束，但以下相册的页面没有读全，请稍后再下载：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载结束，但有 %1 张图片没有下载成功，请稍后再下载：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 / %2：%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这些图片已列在 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>以下相册没有下载：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载完成！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有新的图片：所选相册在保存地址里已经下载完整。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有下载新的图片：所选相册在这次搜索后已经下载过。
要重新下载，请再按“搜索图片”。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>加密相册，需要密码，没有下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相册“%1”中的 %2 个视频没有下载（只下载图片）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相册“%1”的记录中有 %2 行无法读取，已略过：%3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FailureList</name>
    <message>
        <source>下载失败.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相册	图片	地址	原因</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GooglePhotosShared</name>
    <message>
        <source>短链接没有转到相册</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>短链接转到了 Google 相册以外的地址，不会跟去：%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HttpClient</name>
    <message>
        <source>服务器回答 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务器回答 %1：请求太多，服务器要求稍后再来 [Too Many Requests]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务器回答 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法连接到服务器 %1（连接被拒绝或无法到达）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>找不到服务器 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>找不到代理服务器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>证书无法验证：%1（%2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法与服务器 %1 建立安全连接（%2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接服务器 %1 超时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务器 %1 长时间没有回应</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务器 %1 断开了连接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网络错误（%1）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>非法的URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>地址有误：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>页面太大</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>页面超过 %1 MB，已放弃读取</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网络错误－无法查询反馈代码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>接收数据错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网络错误</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HttpStatus</name>
    <message>
        <source>客户方错误-继续 [Continue]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>客户方错误-交换协议 [witching Protocols]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>错误请求 [Bad Request]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网页需要验证信息 [Unauthorized]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网页需要付费 [Payment Required]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>禁止访问 [Forbidden]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有找到网页 [Not Found]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不允许Http访问该文件 [Method Not Allowed]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该文件不允许访问 [Not Acceptable]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该文件需要代理认证 [Proxy Authentication Required]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>对该文件请求超时 [Request Time-out]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>对该文件访问冲突 [Conflict]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>对该文件访问失败 [Gone]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该文件需要长度信息 [Length Required]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请求条件失败 [Precondition Failed]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请求文件实体太大 [Request Entity Too Large]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请求的URI太长 [Request-URI Too Large]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不支持媒体类型 [Unsupported Media Type]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>队列请求失败 [Requested range not satisfiable]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>预期失败 [Expectation Failed]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务器内部错误 [Internal Server Error]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未实现请求 [Not Implemented]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网关失败 [Bad Gateway]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有找到服务器 [Service Unavailable]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网关超时 [Gateway Time-out]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务器不支持系统使用的HTTP版本 [HTTP Version not supported]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JobReceiver</name>
    <message>
        <source>已下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManualWindow</name>
    <message>
        <source>霁帆相册下载 使用手册</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查找：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入要找的字，按回车找下一处</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查找</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下一处</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用手册</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有找到</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageFetch</name>
    <message>
        <source>相册“%1”第%2页读取失败：%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全部相册页读取失败：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相册列表第%1页读取失败：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1个页面读取失败，%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 秒后第 %2/%3 次重试：%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>页面不完整</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务器只发来了页面的一部分：%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParseErrors</name>
    <message>
        <source>选项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示这段说明后退出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>子命令</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缺少子命令：albums、photos 或 download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缺少必需的参数 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缺少必需的参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>多余的参数：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 要的是数字，而不是“%2”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 的值 %2 不在 %3 到 %4 之间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 的值无效</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数要的是数字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 后面缺少它的值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选项的值的个数不对</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有这个选项：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>命令行有误（%1）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhotoFetch</name>
    <message>
        <source>第 %1 次重试 %2：%3，%4 秒后再试</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhotosCommand</name>
    <message>
        <source>相册编号要在 1 到 %1 之间</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordColumns</name>
    <message>
        <source>编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相册名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相册地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>属性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>张数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>共%1张</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>原名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>称图片名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>资源地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>尺寸</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大小</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordRows</name>
    <message>
        <source>(%1)%2(共%3张)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Records</name>
    <message>
        <source>视频</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>加密</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScanJobs</name>
    <message>
        <source>正在分析相册地址......</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>包含分页，分析分页地址.....</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分析第%1页,共%2页</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServicePages</name>
    <message>
        <source>页面格式无法识别，网站可能已经改版</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>页面说有 %1 页，超过上限 %2 页，只读取了前 %2 页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读取的页面超过 %1 MB，其余的页面没有读取</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相册超过 %1 个，只列出了前 %1 个</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图片超过 %1 张，只列出了前 %1 张</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetPictureDlg</name>
    <message>
        <source>设置|帮助</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>帮助</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按相册文件名下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按原始文件名下载 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图片自动重命名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同时下载图片：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>张</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>每张最多请求：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载到以前的文件夹，只下载还没有下载的图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>每本相册都重新读一遍（较慢）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>界面语言：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>界面语言</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看帮助文档</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>磁盘空间不足</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>超出磁盘配额</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件太大，超出了允许的大小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>只读文件系统</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>路径中有一项不是文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件名太长</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读写错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这是一个文件夹，不是文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存位置中有符号链接，不会沿着它保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已存在</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
